// The names of the categories and the explanations, English and Russian (CP866).
#include <array>
#include <string>

#include "basics/cp866.h"
#include "terms/diagnosis.h"

namespace cltutor {

namespace {

// Indexed by the value of Mistake in MistakeName, so a new category needs its name at the same
// position here.
constexpr auto kNames = std::to_array<std::string_view>(
    {"right", "no-step", "lookalike", "parentheses", "several-steps", "other-redex", "other-lambda",
     "shared-copy", "eta", "wrong-rule", "not-equal", "unknown"});


// Fixed texts, indexed by the Mistake for the plain ones.
constexpr Bilingual kRight{"Right.", "Верно."_cp866};
constexpr Bilingual kNoStep{"No step made: that is the task", "Шаг не сделан: это само задание"_cp866};
// The first "?" takes the letter typed and the second the letter meant, in this text and the next
// one, in both languages.
constexpr Bilingual kCyrillicTyped{"Cyrillic ? typed for Latin ?", "Русская ? вместо латинской ?"_cp866};
constexpr Bilingual kLatinTyped{"Latin ? typed for Cyrillic ?", "Латинская ? вместо русской ?"_cp866};
// With a two-digit letter number the English text is exactly 34 characters, the whole of
// kExplanationWidth, so it has no room to grow.
constexpr Bilingual kParenthesesAt{"Parentheses wrong at letter ? (?)", "Скобки неверны у буквы ? (?)"_cp866};
constexpr Bilingual kParentheses{"Same letters, other parentheses", "Буквы те же, скобки другие"_cp866};
// The Russian word is fixed as "шага", which is right for 2 to 4 only; a count outside that range
// needs StepCount instead.
constexpr Bilingual kSteps{"That is ? steps: make one only", "Это ? шага: сделайте один"_cp866};
// Here and in kEndResult the "?" takes a number with its noun from StepCount, not a bare number.
constexpr Bilingual kNormalForm{"That is the normal form: ?", "Это нормальная форма: ?"_cp866};
constexpr Bilingual kEndResult{"That is the end result: ?", "Это итог перевода: ?"_cp866};
constexpr Bilingual kOtherRedex{"First the redex ?", "Сначала редекс ?"_cp866};
constexpr Bilingual kOtherLambda{"First the lambda ?", "Сначала лямбда ?"_cp866};
constexpr Bilingual kSharedCopy{"Contract all copies: ?", "Сократите все копии: ?"_cp866};
constexpr Bilingual kEtaIks{"No eta rule: lx.Px gives S(KP)I", "Эта-правила нет: lx.Px даёт S(KP)I"_cp866};
constexpr Bilingual kEtaIbcs{"No eta rule: lx.Px gives BPI", "Эта-правила нет: lx.Px даёт BPI"_cp866};
// The rule the answer followed comes first, then the rule due; ReductionRule passes them in that
// order.
constexpr Bilingual kOtherRule{"That is the rule of ?, not of ?", "Это правило ?, а не ?"_cp866};
constexpr Bilingual kDropped{"Rule of ?: argument ? dropped", "Правило ?: пропущен аргумент ?"_cp866};
constexpr Bilingual kRepeated{"Rule of ?: argument ? repeated", "Правило ?: повторён аргумент ?"_cp866};
constexpr Bilingual kReordered{"Rule of ?: arguments reordered", "Правило ?: аргументы не на месте"_cp866};
// The second "?" takes a text from kConditions whose own "?" has already been filled with the
// variable.
constexpr Bilingual kNotRule{"Not rule ?: ?", "Не правило ?: ?"_cp866};
constexpr Bilingual kNotInBasis{"No ? in the basis I, K, S", "В базисе I, K, S нет ?"_cp866};
constexpr Bilingual kNotEqual{"That changes the normal form", "Это меняет нормальную форму"_cp866};
// Serves both an abstraction mistake with no failing condition and an unknown mistake in a step.
constexpr Bilingual kNotNextStep{"That is not the next step", "Это не следующий шаг"_cp866};
constexpr Bilingual kOtherLetters{"The letters differ from the task", "Буквы не те, что в задании"_cp866};

// The failing conditions, from RuleCondition::VariableInBody on to
// VariableInQ; "?" stands for the variable.
constexpr std::array<Bilingual, 7> kConditions = {{
    {"? occurs in P", "? входит в P"_cp866},
    {"the body is not ?", "тело не ?"_cp866},
    {"? is not in PQ", "? нет в PQ"_cp866},
    {"? is not in P", "? нет в P"_cp866},
    {"? is not in Q", "? нет в Q"_cp866},
    {"? occurs in P", "? входит в P"_cp866},
    {"? occurs in Q", "? входит в Q"_cp866},
}};

// The text with each "?" replaced by the next of `parts`.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> parts) {
  // Parts are used from left to right: "That is the rule of ?, not of ?" with B and S gives "That
  // is the rule of B, not of S". A "?" left over when the parts run out stays as it is, and a "?"
  // inside a part is not filled again.
  std::string out;
  auto part = parts.begin();
  for (char c : text) {
    if (c == '?' && part != parts.end())
      out += *part++;
    else
      out += c;
  }
  return out;
}

std::string One(char c) { return std::string(1, c); }

// A text whose last part is a term, cut with kCutMark to fit the width.
std::string WithTerm(std::string_view text, std::string_view term) {
  std::string out = Filled(text, {term});
  // CP866 has one byte for a character, so size() counts characters. "Contract all copies: " takes
  // 21, so a subject of 16 makes 37 and is cut to its first 33 characters before the mark is
  // added.
  if (out.size() <= kExplanationWidth) return out;
  out.resize(kExplanationWidth - 1);
  out += kCutMark;
  return out;
}

// "N steps", or in Russian "N шаг", "N шага" or "N шагов" as the number asks.
std::string StepCount(std::uint16_t n, Language language) {
  std::string_view word = n == 1 ? "step" : "steps";
  if (language == Language::Russian) {
    const int last = n % 10;
    // Numbers ending in 11 to 14 take "шагов" whatever their last digit: 1 and 21 give "шаг", 3
    // and 22 give "шага", but 11 and 12 give "шагов".
    const bool teens = n % 100 >= 11 && n % 100 <= 14;
    word = last == 1 && !teens                ? "шаг"_cp866
           : last >= 2 && last <= 4 && !teens ? "шага"_cp866
                                              : "шагов"_cp866;
  }
  return std::to_string(n) + " " + std::string(word);
}

std::string Lookalike(const Diagnosis& d, Language language) {
  // Cyrillic letters lie at 128 and above in CP866. The cast is needed because a plain char may be
  // signed, and such a byte would then be negative and never reach 128.
  const bool cyrillicTyped = static_cast<unsigned char>(d.typed) >= 128;
  return Filled((cyrillicTyped ? kCyrillicTyped : kLatinTyped).In(language), {One(d.typed), One(d.meant)});
}

std::string SeveralSteps(const Diagnosis& d, Language language) {
  if (!d.wholeWay) return Filled(kSteps.In(language), {std::to_string(d.steps)});
  // A reduction ends in a normal form, while the steps of an abstraction end in a translated term,
  // so the two need different words.
  const Bilingual& text = d.kind == StepKind::Reduction ? kNormalForm : kEndResult;
  return Filled(text.In(language), {StepCount(d.steps, language)});
}

std::string ReductionRule(const Diagnosis& d, Language language) {
  if (d.otherRule != 0) return Filled(kOtherRule.In(language), {One(d.otherRule), One(d.rule)});
  // Argument 1 is named a, 2 is b, and so on. Only the dropped and repeated texts use the name, so
  // the number need not be set for a reordering.
  const std::string argument = One(static_cast<char>('a' + d.argument - 1));
  switch (d.argumentFault) {
    case ArgumentFault::Dropped: return Filled(kDropped.In(language), {One(d.rule), argument});
    case ArgumentFault::Repeated: return Filled(kRepeated.In(language), {One(d.rule), argument});
    // Takes Reordered, and also None, so a wrong rule without a named fault is told as a
    // reordering.
    default: return Filled(kReordered.In(language), {One(d.rule)});
  }
}

std::string AbstractionRule(const Diagnosis& d, Language language) {
  // NotInBasis and None must be handled before the table is read: they lie on either side of the
  // seven conditions it holds, and at() would throw for them.
  if (d.condition == RuleCondition::NotInBasis) return Filled(kNotInBasis.In(language), {One(d.otherRule)});
  if (d.condition == RuleCondition::None) return std::string(kNotNextStep.In(language));
  // VariableInBody has the value 1 and stands at index 0, hence the minus 1.
  const Bilingual& condition = kConditions.at(static_cast<std::size_t>(d.condition) - 1u);
  // The condition is filled first, then put into the outer text: rule K, variable x and
  // VariableInBody give "Not rule K: x occurs in P".
  return Filled(kNotRule.In(language), {One(d.otherRule), Filled(condition.In(language), {One(d.variable)})});
}

std::string Parentheses(const Diagnosis& d, Language language) {
  // A letter of 0 means there is no position to name, so the general text is used.
  if (d.letter == 0) return std::string(kParentheses.In(language));
  return Filled(kParenthesesAt.In(language), {std::to_string(d.letter), One(d.letterSymbol)});
}

}  // namespace

std::string_view MistakeName(Mistake mistake) { return kNames.at(static_cast<std::size_t>(mistake)); }

// Picks the text by category and reads only the fields of the diagnosis which that category sets.
// Unknown leaves the switch and gets a text by the kind of task.
std::string ExplainDiagnosis(const Diagnosis& d, Language language) {
  switch (d.mistake) {
    case Mistake::Right: return std::string(kRight.In(language));
    case Mistake::NoStep: return std::string(kNoStep.In(language));
    case Mistake::Lookalike: return Lookalike(d, language);
    case Mistake::Parentheses: return Parentheses(d, language);
    case Mistake::SeveralSteps: return SeveralSteps(d, language);
    case Mistake::OtherRedex: return WithTerm(kOtherRedex.In(language), d.subject);
    case Mistake::OtherLambda: return WithTerm(kOtherLambda.In(language), d.subject);
    case Mistake::SharedCopy: return WithTerm(kSharedCopy.In(language), d.subject);
    case Mistake::Eta:
      // Any kind other than AbstractionIKS gets the BPI text, so a further basis would need a case
      // of its own.
      return std::string((d.kind == StepKind::AbstractionIKS ? kEtaIks : kEtaIbcs).In(language));
    case Mistake::WrongRule:
      return d.kind == StepKind::Reduction ? ReductionRule(d, language) : AbstractionRule(d, language);
    case Mistake::NotEqual: return std::string(kNotEqual.In(language));
    case Mistake::Unknown: break;
  }
  return std::string((d.kind == StepKind::Parenthesisation ? kOtherLetters : kNotNextStep).In(language));
}

std::vector<std::string> WrapExplanation(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  // With a width of 0 the cut would be 0 too, and the loop below would never shorten the text.
  if (width == 0) return lines;
  while (!text.empty()) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    // The search starts at index `width` itself, so a word that ends exactly at the edge stays
    // whole. For "No step made: that is the task" and 26 the last blank found is at 25, which
    // leaves "task" for the second line.
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    // With no blank in reach the word is cut at the width. The cut has to be above 0, since it is
    // what moves the text forward.
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    std::string_view line = text.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(cut);
  }
  return lines;
}

}  // namespace cltutor
