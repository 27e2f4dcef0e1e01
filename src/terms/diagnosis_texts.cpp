// The names of the categories and the explanations, English and Russian (CP866).
#include <array>
#include <string>
#include <vector>

#include "basics/cp866.h"
#include "terms/diagnosis.h"

namespace cltutor {

namespace {

// The order must follow the enumerators of Mistake, because MistakeName uses the value of a
// category as the index here.
constexpr auto kNames = std::to_array<std::string_view>(
    {"right", "no-step", "lookalike", "parentheses", "several-steps", "other-redex", "other-lambda",
     "shared-copy", "renamed", "behaves-like", "reduced", "eta", "lost-lambda", "k-rule-missed",
     "wrong-rule", "not-equal", "unknown"});
static_assert(kNames.size() == static_cast<std::size_t>(Mistake::Unknown) + 1);

// Each "?" of a text stands for a part given with it: a letter, a number, a
// rule's name or a term.
constexpr Bilingual kRight{"Right.", "Верно."_cp866};
constexpr Bilingual kNoStep{"No step made: that is the task", "Шаг не сделан: это само задание"_cp866};
// The parenthesis topic's own words for the task typed again.
constexpr Bilingual kSameString{"The same string", "Повтоp исходной стpоки"_cp866};
constexpr Bilingual kCyrillicTyped{"Cyrillic ? typed for Latin ?", "Русская ? вместо латинской ?"_cp866};
constexpr Bilingual kLatinTyped{"Latin ? typed for Cyrillic ?", "Латинская ? вместо русской ?"_cp866};
constexpr Bilingual kCyrillicPairs{"Cyrillic ? typed for Latin ?", "Русские ? вместо латинских ?"_cp866};
constexpr Bilingual kLatinPairs{"Latin ? typed for Cyrillic ?", "Латинские ? вместо русских ?"_cp866};
constexpr Bilingual kCyrillicMany{"? Cyrillic letters for Latin ones", "? русские буквы вместо латинских"_cp866};
constexpr Bilingual kLatinMany{"? Latin letters for Cyrillic ones", "? латинские буквы вместо русских"_cp866};
constexpr Bilingual kParenthesesAt{"Parentheses wrong at ?", "Скобки неверны у буквы ?"_cp866};
// The Russian text brings its own ordinal ending, "-й", so Parentheses passes a bare "2" for it
// but "2nd" for the English one.
constexpr Bilingual kParenthesesAtUse{"Parentheses wrong at the ? ?", "Скобки неверны у ?-й буквы ?"_cp866};
constexpr Bilingual kParentheses{"Same letters, other parentheses", "Буквы те же, скобки другие"_cp866};
constexpr Bilingual kGroupMissing{"Put ? in parentheses", "Возьмите ? в скобки"_cp866};
constexpr Bilingual kGroupExtra{"No parentheses around ?", "Скобки вокруг ? не нужны"_cp866};
constexpr Bilingual kSteps{"That is ? steps: make one only", "Здесь ? шага, а нужен один"_cp866};
constexpr Bilingual kTwoSteps{"Two steps, ? then ?: make one", "Здесь два шага, ? и ?: нужен один"_cp866};
constexpr Bilingual kNormalForm{"Already the normal form: ?", "Уже нормальная форма (?)"_cp866};
constexpr Bilingual kEndResult{"That is the end result: ?", "Уже итог перевода (?)"_cp866};
constexpr Bilingual kOtherRedex{"First the redex ?", "Первым идёт редекс ?"_cp866};
constexpr Bilingual kOtherLambda{"First the lambda ?", "Первой идёт лямбда ?"_cp866};
constexpr Bilingual kSharedCopy{"Contract every copy of ?", "Замените все копии редекса ?"_cp866};
constexpr Bilingual kRenamed{"Keep ?: do not rename it to ?", "Не переименовывайте ? в ?"_cp866};
constexpr Bilingual kBehavesReduction{"? acts as ?: a step applies ?", "? как ?, но шаг делает ?"_cp866};
constexpr Bilingual kBehavesAbstraction{"? acts as ?: keep it as it is", "? как ?, но оставьте его"_cp866};
constexpr Bilingual kReduced{"Do not reduce here: keep ?", "Не редуцируйте, оставьте ?"_cp866};
// In the basis I, K, S the abstraction lx.Px becomes S(lx.P)(lx.x); with no x in P that gives
// S(KP)I.
constexpr Bilingual kEtaIks{"No eta rule: lx.Px gives S(KP)I", "Эта-правила нет: lx.Px даёт S(KP)I"_cp866};
// Where B is available, a variable that stands only in the right part gives BP(lx.x), and so BPI.
constexpr Bilingual kEtaIbcs{"No eta rule: lx.Px gives BPI", "Эта-правила нет: lx.Px даёт BPI"_cp866};
constexpr Bilingual kEtaAfterStep{"Right step, then eta: no eta rule", "Шаг верен, но эта-правила нет"_cp866};
constexpr Bilingual kLambdaOffFirst{"Write l?. before the 1st part of ?", "Допишите l?. к первой части ?"_cp866};
constexpr Bilingual kLambdaOffSecond{"Write l?. before the 2nd part of ?", "Допишите l?. ко второй части ?"_cp866};
constexpr Bilingual kLambdaOffBoth{"Write l?. before both parts of ?", "Допишите l?. к обеим частям ?"_cp866};
constexpr Bilingual kKRuleMissed{"No ? in the body: it gives ?", "? в теле нет: получится ?"_cp866};
constexpr Bilingual kOtherRule{"That is the rule of ?, not of ?", "Это правило ?, а не ?"_cp866};
constexpr Bilingual kDropped{"Rule of ?: ? is lost", "Правило ?: пропущен ?"_cp866};
constexpr Bilingual kRepeated{"Rule of ?: ? twice, in place of ?", "Правило ?: ? повторён вместо ?"_cp866};
constexpr Bilingual kKept{"Rule of ?: ? kept in place of ?", "Правило ?: остаётся ?, а не ?"_cp866};
constexpr Bilingual kSwapped{"Rule of ?: ? and ? swapped", "Правило ?: ? и ? переставлены"_cp866};
constexpr Bilingual kRuleGives{"Rule of ? gives ?", "По правилу ? будет ?"_cp866};
constexpr Bilingual kNotInBasis{"?, not ?: no ? in I, K, S", "?, а не ?: в базисе I, K, S нет ?"_cp866};
constexpr Bilingual kNotEqual{"That changes the normal form", "Нормальная форма стала другой"_cp866};
constexpr Bilingual kOutsideLost{"? is outside the redex: keep it", "? не входит в редекс: оставьте"_cp866};
constexpr Bilingual kOutsideDoubled{"? is outside the redex: not twice", "? вне редекса: не удваивайте"_cp866};
constexpr Bilingual kOutsideMoved{"? moved: it is outside the redex", "? не на месте: он вне редекса"_cp866};
constexpr Bilingual kExtraArgument{"? takes ?: keep ?", "У ? только ?: ? остаётся"_cp866};
constexpr Bilingual kPartLost{"? is lost: the step keeps it", "Пропал ?: шаг его сохраняет"_cp866};
constexpr Bilingual kNotNextStep{"That is not the next step", "Это не следующий шаг"_cp866};
constexpr Bilingual kOtherLetters{"The letters differ from the task", "Буквы не те, что в задании"_cp866};

// Where x stands, from RuleCondition::BodyIsVariable on to VariableInBoth,
// after "R, not O: ". "?" stands for the variable.
constexpr std::array<Bilingual, 7> kPlacements = {{
    {"the body is ?", "тело равно ?"_cp866},
    {"the body is not ?", "тело не равно ?"_cp866},
    {"? is in the body", "? входит в тело"_cp866},
    {"no ? in the body", "в теле нет ?"_cp866},
    {"? only in the left part", "? только в левой части"_cp866},
    {"? only in the right part", "? только в правой части"_cp866},
    {"? is in both parts", "? в обеих частях"_cp866},
}};
constexpr Bilingual kRuleNotOther{"?, not ?: ", "?, а не ?: "_cp866};

std::string One(char c) { return std::string(1, c); }

// A part of a text: fixed (a letter, a number, a rule) or a term, which is
// cut to what the width leaves it.
struct Part {
  std::string text;
  // Only a part marked here may be shortened; a fixed part counts in full against the width.
  bool term = false;
};

Part Term(std::string text) { return {std::move(text), true}; }
Part Fixed(std::string text) { return {std::move(text), false}; }

// The terms among the parts cut so that they share the room `fixed`
// characters leave of kExplanationWidth: short terms keep their length, the
// longer ones share what is left.
void ShareRoom(std::vector<Part>& parts, std::size_t fixed, std::size_t terms) {
  // The division below needs at least one term, and the subtraction is unsigned and would wrap if
  // the fixed characters exceeded the width. In both cases the parts stay as they are.
  if (terms == 0 || fixed >= kExplanationWidth) return;
  const std::size_t room = kExplanationWidth - fixed;
  // With a room of 20 and terms of 3, 10 and 12 characters, fair is 6. The first term stays whole,
  // shortTotal is 3 and longTerms is 2, so each longer term gets (20 - 3) / 2 = 8 characters.
  const std::size_t fair = room / terms;
  std::size_t shortTotal = 0;
  std::size_t longTerms = 0;
  for (const Part& p : parts) {
    if (!p.term) continue;
    if (p.text.size() <= fair) shortTotal += p.text.size();
    else ++longTerms;
  }
  // The test is the exact opposite of the one above, so longTerms is at least 1 whenever it
  // divides. No short term is longer than fair, so shortTotal cannot exceed room.
  for (Part& p : parts)
    if (p.term && p.text.size() > fair) p.text = CutTermText(p.text, (room - shortTotal) / longTerms);
}

// The text with each "?" replaced by the next part; the terms share the
// room the width leaves, so that the whole fits kExplanationWidth.
std::string Filled(std::string_view text, std::vector<Part> parts) {
  std::size_t fixed = 0;
  std::size_t terms = 0;
  for (char c : text) fixed += c == '?' ? 0 : 1;
  for (const Part& p : parts) {
    if (p.term) ++terms;
    else fixed += p.text.size();
  }
  ShareRoom(parts, fixed, terms);
  std::string out;
  auto part = parts.begin();
  // Only the text itself is scanned, so a "?" inside a part is copied as it is. A mark with no
  // part left stays a "?", and parts beyond the last mark are not written.
  for (char c : text) {
    if (c == '?' && part != parts.end())
      out += (part++)->text;
    else
      out += c;
  }
  return out;
}

// A number and its noun: the English singular or plural, the Russian form
// the number asks for (1, 2 to 4, else: "1 шаг", "2 шага", "5 шагов").
struct Noun {
  std::string_view one, many;
  std::array<std::string_view, 3> russian;
};
constexpr Noun kStepNoun{"step", "steps", {"шаг"_cp866, "шага"_cp866, "шагов"_cp866}};
constexpr Noun kArgumentNoun{"argument", "arguments", {"аргумент"_cp866, "аргумента"_cp866, "аргументов"_cp866}};

std::string Counted(std::uint16_t n, const Noun& noun, Language language) {
  std::string_view word = n == 1 ? noun.one : noun.many;
  if (language == Language::Russian) {
    const int last = n % 10;
    // Numbers ending in 11 to 14 take the last form in spite of their final digit: 21 gives "21
    // шаг" and 22 gives "22 шага", but 11 and 12 give "11 шагов" and "12 шагов". Zero takes the
    // last form too.
    const bool teens = n % 100 >= 11 && n % 100 <= 14;
    word = last == 1 && !teens ? noun.russian[0] : last >= 2 && last <= 4 && !teens ? noun.russian[1] : noun.russian[2];
  }
  return std::to_string(n) + " " + std::string(word);
}

// "1st", "2nd", "3rd", "4th", ..., "11th", "21st".
std::string Ordinal(std::uint16_t n) {
  const int last = n % 10;
  // The remainder by 100 keeps the exception in later hundreds: 111 leaves 11 and gives "111th",
  // while 121 leaves 21 and gives "121st".
  const bool teens = n % 100 >= 11 && n % 100 <= 13;
  const char* suffix = teens ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

// Letters one by one, with commas: "х, у".
std::string Listed(std::string_view letters) {
  std::string out;
  for (char c : letters) {
    if (!out.empty()) out += ", ";
    out += c;
  }
  return out;
}

std::string Lookalike(const Diagnosis& d, Language language) {
  // CP866 has its Cyrillic letters from 128 up and char may be signed, so the cast must come
  // before the comparison. This one letter decides the direction for the whole text, however many
  // pairs there are.
  const bool cyrillicTyped = static_cast<unsigned char>(d.typed) >= 128;
  // An empty list counts as one pair, and the text for one pair reads `typed` and `meant`, not the
  // lists.
  const std::size_t pairs = std::max<std::size_t>(1, d.typedLetters.size());
  if (pairs == 1)
    return Filled((cyrillicTyped ? kCyrillicTyped : kLatinTyped).In(language),
                  {Fixed(One(d.typed)), Fixed(One(d.meant))});
  if (pairs == 2)
    return Filled((cyrillicTyped ? kCyrillicPairs : kLatinPairs).In(language),
                  {Fixed(Listed(d.typedLetters)), Fixed(Listed(d.meantLetters))});
  return Filled((cyrillicTyped ? kCyrillicMany : kLatinMany).In(language), {Fixed(std::to_string(pairs))});
}

std::string SeveralSteps(const Diagnosis& d, Language language) {
  // The text for two steps names both rules, so a count of 2 without exactly two letters in
  // stepRules falls through to the plain number.
  if (!d.wholeWay && d.steps == 2 && d.stepRules.size() == 2)
    return Filled(kTwoSteps.In(language), {Fixed(One(d.stepRules[0])), Fixed(One(d.stepRules[1]))});
  if (!d.wholeWay) return Filled(kSteps.In(language), {Fixed(std::to_string(d.steps))});
  const Bilingual& text = d.kind == StepKind::Reduction ? kNormalForm : kEndResult;
  return Filled(text.In(language), {Fixed(Counted(d.steps, kStepNoun, language))});
}

std::string ReductionRule(const Diagnosis& d, Language language) {
  // Another rule that was recognised goes before anything argumentFault says; 0 stands for no such
  // rule.
  if (d.otherRule != 0) return Filled(kOtherRule.In(language), {Fixed(One(d.otherRule)), Fixed(One(d.rule))});
  const Part rule = Fixed(One(d.rule));
  const bool russian = language == Language::Russian;
  switch (d.argumentFault) {
    case ArgumentFault::Dropped: return Filled(kDropped.In(language), {rule, Term(d.first)});
    case ArgumentFault::Repeated: return Filled(kRepeated.In(language), {rule, Term(d.first), Term(d.second)});
    // `first` is the term that was kept and `second` the one due in its place. With the rule K,
    // first "b" and second "a", the English reads "Rule of K: b kept in place of a" and the
    // Russian "Правило K: остаётся a, а не b".
    case ArgumentFault::Kept:
      // The Russian text says what stays first.
      return Filled(kKept.In(language), {rule, Term(russian ? d.second : d.first), Term(russian ? d.first : d.second)});
    case ArgumentFault::Reordered: return Filled(kSwapped.In(language), {rule, Term(d.first), Term(d.second)});
    case ArgumentFault::Other: return Filled(kRuleGives.In(language), {rule, Term(d.subject)});
    // With no fault named there is nothing to say about the arguments, so the general text after
    // the switch is used.
    case ArgumentFault::None: break;
  }
  return std::string(kNotNextStep.In(language));
}

std::string AbstractionRule(const Diagnosis& d, Language language) {
  const Part due = Fixed(One(d.rule));
  const Part other = Fixed(One(d.otherRule));
  // NotInBasis has no entry in kPlacements, so it must return before an index is made from the
  // condition.
  if (d.condition == RuleCondition::NotInBasis)
    return Filled(kNotInBasis.In(language), {due, other, other});
  if (d.condition == RuleCondition::None) return std::string(kNotNextStep.In(language));
  // The table starts at the first condition after None, hence the minus one; None has already
  // returned, and at() throws for a value beyond the table. The rule I, the other rule K,
  // BodyIsVariable and the variable x together give "I, not K: the body is x".
  const Bilingual& placement = kPlacements.at(static_cast<std::size_t>(d.condition) - 1u);
  return Filled(kRuleNotOther.In(language), {due, other}) +
         Filled(placement.In(language), {Fixed(One(d.variable))});
}

std::string Parentheses(const Diagnosis& d, Language language) {
  // The hints go from the most exact to the vaguest: a group is named by its term and a letter by
  // its symbol. The letter's number is added only if the letter repeats, as the symbol alone would
  // then be ambiguous.
  if (!d.subject.empty())
    return Filled((d.groupMissing ? kGroupMissing : kGroupExtra).In(language), {Term(d.subject)});
  if (d.letter == 0) return std::string(kParentheses.In(language));
  if (!d.letterRepeats) return Filled(kParenthesesAt.In(language), {Fixed(One(d.letterSymbol))});
  const std::string number = std::to_string(d.letter);
  return Filled(kParenthesesAtUse.In(language),
                {Fixed(language == Language::Russian ? number : Ordinal(d.letter)), Fixed(One(d.letterSymbol))});
}

std::string NotEqual(const Diagnosis& d, Language language) {
  const Part part = Term(d.first);
  switch (d.cause) {
    case Cause::OutsideLost: return Filled(kOutsideLost.In(language), {part});
    case Cause::OutsideDoubled: return Filled(kOutsideDoubled.In(language), {part});
    case Cause::OutsideMoved: return Filled(kOutsideMoved.In(language), {part});
    case Cause::PartLost: return Filled(kPartLost.In(language), {part});
    case Cause::ExtraArgument: {
      const CombinatorEntry* entry = nullptr;
      // The number of arguments comes from the combinator table, so a rule that is not defined
      // there gets the general text instead. With K of arity 2 and the part c the text is "K takes
      // 2 arguments: keep c".
      if (!FindCombinator(d.rule, entry)) break;
      return Filled(kExtraArgument.In(language), {Fixed(One(d.rule)), Fixed(Counted(entry->arity, kArgumentNoun, language)), part});
    }
    case Cause::None: break;
  }
  return std::string(kNotEqual.In(language));
}

std::string LostLambda(const Diagnosis& d, Language language) {
  // The value 1 means the first part, 2 the second, and any other value both. With 2, the variable
  // x and the rule S the text is "Write lx. before the 2nd part of S".
  const Bilingual& text = d.lambdaParts == 1 ? kLambdaOffFirst : d.lambdaParts == 2 ? kLambdaOffSecond : kLambdaOffBoth;
  return Filled(text.In(language), {Fixed(One(d.variable)), Fixed(One(d.rule))});
}

std::string BehavesLike(const Diagnosis& d, Language language) {
  if (d.kind == StepKind::Reduction && d.rule != 0)
    return Filled(kBehavesReduction.In(language), {Term(d.subject), Fixed(One(d.otherRule)), Fixed(One(d.rule))});
  return Filled(kBehavesAbstraction.In(language), {Term(d.subject), Fixed(One(d.otherRule))});
}

}  // namespace

std::string_view MistakeName(Mistake mistake) { return kNames.at(static_cast<std::size_t>(mistake)); }

// Picks the text by category and leaves those whose wording depends on several fields to the
// helpers above. Unknown, or a value without a case, ends at the general text after the switch.
std::string ExplainDiagnosis(const Diagnosis& d, Language language) {
  switch (d.mistake) {
    case Mistake::Right: return std::string(kRight.In(language));
    case Mistake::NoStep:
      return std::string((d.kind == StepKind::Parenthesisation ? kSameString : kNoStep).In(language));
    case Mistake::Lookalike: return Lookalike(d, language);
    case Mistake::Parentheses: return Parentheses(d, language);
    case Mistake::SeveralSteps: return SeveralSteps(d, language);
    case Mistake::OtherRedex: return Filled(kOtherRedex.In(language), {Term(d.subject)});
    case Mistake::OtherLambda: return Filled(kOtherLambda.In(language), {Term(d.subject)});
    case Mistake::SharedCopy: return Filled(kSharedCopy.In(language), {Term(d.subject)});
    // `first` goes in as a fixed part here, unlike in the other texts, so the new name is never
    // cut.
    case Mistake::Renamed: return Filled(kRenamed.In(language), {Fixed(One(d.variable)), Fixed(d.first)});
    case Mistake::BehavesLike: return BehavesLike(d, language);
    case Mistake::Reduced: return Filled(kReduced.In(language), {Term(d.subject)});
    case Mistake::Eta:
      // Tested before the kind, because this text holds for either basis, while the two below show
      // the result in one particular basis.
      if (d.afterStep) return std::string(kEtaAfterStep.In(language));
      return std::string((d.kind == StepKind::AbstractionIKS ? kEtaIks : kEtaIbcs).In(language));
    case Mistake::LostLambda: return LostLambda(d, language);
    case Mistake::KRuleMissed: return Filled(kKRuleMissed.In(language), {Fixed(One(d.variable)), Term(d.subject)});
    case Mistake::WrongRule:
      return d.kind == StepKind::Reduction ? ReductionRule(d, language) : AbstractionRule(d, language);
    case Mistake::NotEqual: return NotEqual(d, language);
    case Mistake::Unknown: break;
  }
  return std::string((d.kind == StepKind::Parenthesisation ? kOtherLetters : kNotNextStep).In(language));
}

// Fills each line with as many words as fit in `width` characters. An empty text, or one of spaces
// alone, gives no lines.
std::vector<std::string> WrapExplanation(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  // With a width of 0 no character would ever be taken off the text and the loop would not end.
  if (width == 0) return lines;
  while (!text.empty()) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    // The search starts at index `width` itself, so a word that ends exactly at the edge still
    // fits: "ab cd ef" at width 5 finds the space at 5 and gives "ab cd", then "ef".
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(' ', width);
    // A word longer than the line is cut inside: "abcdefg" at width 3 gives "abc", "def" and "g".
    // The cut is at least 1 here, so each round shortens the text.
    if (cut == std::string_view::npos || cut == 0) cut = std::min(width, text.size());
    std::string_view line = text.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(cut);
  }
  return lines;
}

}  // namespace cltutor
