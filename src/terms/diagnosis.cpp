#include "terms/diagnosis.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <span>
#include <utility>

#include "terms/abstraction.h"
#include "terms/diagnosis_match.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_reader.h"
#include "terms/term_writer.h"
#include "terms/term_reading.h"

namespace cltutor {

namespace {

using diagnosis::Equal;
using diagnosis::Places;
using diagnosis::Scratch;
using diagnosis::Visits;

constexpr std::uint16_t kMaxSteps = 200;         // steps toward the end of a task or an answer
constexpr std::size_t kMaxCandidates = 64;       // redexes or lambdas tried
constexpr std::uint16_t kAbstractionStepNodes = 3;  // the most an abstraction rule takes
constexpr std::string_view kStandardCombinators = "IKSBCW";

bool IsAbstraction(StepKind kind) {
  return kind == StepKind::AbstractionIKS || kind == StepKind::AbstractionIBCS;
}

}  // namespace

// A written term cut to `width`: its head and as many of the items after it
// (arguments, or a lambda's body items) as fit, then kTermCut; empty when
// not even the head fits.
std::string CutTermText(std::string_view text, std::size_t width) {
  if (!text.empty() && text.back() == kTermCut) text.remove_suffix(1);
  else if (text.size() <= width) return std::string(text);
  std::size_t keep = 0;
  int depth = 0;
  bool binders = false;  // between an "l" and its "."
  for (std::size_t i = 0; i + 2 <= width && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (depth == 0 && c == 'l') binders = true;
    else if (depth == 0 && c == '.') binders = false;
    else if (depth == 0 && !binders) keep = i + 1;
    if (c == ')' && depth == 0) keep = i + 1;
  }
  if (keep == 0) return {};
  return std::string(text.substr(0, keep)) + kTermCut;
}

std::string NameOfTerm(const TermNode* term, std::size_t width) {
  std::array<char, kWriteLimit> line{};
  const std::string_view text(line.data(), WriteLambdaPrefix(term, line));
  // A line the writer filled may go on: it is cut in any case.
  if (text.size() >= kWriteLimit) return CutTermText(std::string(text) + kTermCut, width);
  return CutTermText(text, width);
}

namespace {

std::string Subject(const TermNode* term) { return NameOfTerm(term, kSubjectWidth); }

bool IsLetter(char c) { return c != '(' && c != ')' && c != '.' && c != 'l'; }

// A letter of a written term, told by its symbol and, where the symbol
// stands more than once, which of its uses it is; the letters a lambda
// binds (between "l" and ".") are not counted.
struct LetterPlace {
  std::uint16_t ordinal = 0;  // 1 = the first use of the symbol; 0 for none
  char symbol = 0;
  bool repeats = false;
};

// The first letter outside binders at or after `from`.
LetterPlace LetterFrom(std::string_view text, std::size_t from) {
  LetterPlace place;
  bool binders = false;
  std::size_t at = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 'l') binders = true;
    else if (text[i] == '.') binders = false;
    else if (!binders && IsLetter(text[i]) && i >= from) {
      at = i;
      break;
    }
  }
  if (at == text.size()) return place;
  place.symbol = text[at];
  binders = false;
  std::uint16_t uses = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 'l') binders = true;
    else if (text[i] == '.') binders = false;
    else if (!binders && text[i] == place.symbol) {
      ++uses;
      if (i == at) place.ordinal = uses;
    }
  }
  place.repeats = uses > 1;
  return place;
}

// The first letter where the written forms of two terms with the same
// letters part; none when that lies beyond the line.
LetterPlace PlaceOfGrouping(const TermNode* answer, const TermNode* expected) {
  std::array<char, kWriteLimit> a{}, e{};
  const std::string_view answerText(a.data(), WriteLambdaPrefix(answer, a));
  const std::string_view expectedText(e.data(), WriteLambdaPrefix(expected, e));
  const auto [at, unused] =
      std::mismatch(answerText.begin(), answerText.end(), expectedText.begin(), expectedText.end());
  const auto from = static_cast<std::size_t>(at - answerText.begin());
  if (from >= kWriteLimit) return {};
  const LetterPlace place = LetterFrom(expectedText, from);
  return place.ordinal != 0 ? place : LetterFrom(answerText, from);
}

// The parenthesised groups of a written term, as written inside their
// parentheses, the leftmost opening first.
std::vector<std::string_view> Groups(std::string_view text) {
  std::vector<std::pair<std::size_t, std::string_view>> found;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') open.push_back(i);
    if (text[i] != ')' || open.empty()) continue;
    found.emplace_back(open.back(), text.substr(open.back() + 1, i - open.back() - 1));
    open.pop_back();
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string_view> groups;
  groups.reserve(found.size());
  for (const auto& [at, group] : found) groups.push_back(group);
  return groups;
}

// The first group of one written term that the other lacks: one the answer
// lacks, else one it has in excess. False when a term fills the line or
// holds a lambda.
bool GroupThatDiffers(const TermNode* answer, const TermNode* expected, Diagnosis& d) {
  std::array<char, kWriteLimit> a{}, e{};
  const std::string_view answerText(a.data(), WriteLambdaPrefix(answer, a));
  const std::string_view expectedText(e.data(), WriteLambdaPrefix(expected, e));
  // The parentheses a lambda's body takes are no group the student chose.
  const auto hasLambda = [](std::string_view text) { return text.find('l') != std::string_view::npos; };
  if (answerText.size() >= kWriteLimit || expectedText.size() >= kWriteLimit || hasLambda(answerText) ||
      hasLambda(expectedText))
    return false;
  const std::vector<std::string_view> answerGroups = Groups(answerText);
  const std::vector<std::string_view> expectedGroups = Groups(expectedText);
  auto firstMissing = [](const std::vector<std::string_view>& from, const std::vector<std::string_view>& in) {
    return std::find_if(from.begin(), from.end(), [&](std::string_view g) {
      return std::find(in.begin(), in.end(), g) == in.end();
    });
  };
  if (auto it = firstMissing(expectedGroups, answerGroups); it != expectedGroups.end()) {
    d.groupMissing = true;
    d.subject = CutTermText(*it, kSubjectWidth);
  } else if (auto extra = firstMissing(answerGroups, expectedGroups); extra != answerGroups.end()) {
    d.subject = CutTermText(*extra, kSubjectWidth);
  }
  return !d.subject.empty();
}

// Copies of terms in the store, their sharing kept, taken only when the
// store holds them with `reserve` nodes to spare.
class StoreCopier {
 public:
  TermNode* Copy(const TermNode* term, std::uint16_t reserve, Visits& visits) {
    if (term == nullptr) return nullptr;
    const std::size_t count = diagnosis::DistinctNodes(term, visits).size();
    if (visits.Spent() || count + reserve > FreeNodeCount()) return nullptr;
    copies_.fill(nullptr);
    return Node(term);
  }

 private:
  TermNode* Node(const TermNode* n) {
    if (n == nullptr) return nullptr;
    const int index = TermStoreIndex(n);
    if (index >= 0 && copies_[static_cast<std::size_t>(index)] != nullptr)
      return copies_[static_cast<std::size_t>(index)];
    TermNode* copy = n->kind == TermKind::Atom
                         ? MakeAtom(n->symbol, n->isBinder)
                         : MakeApplication(Node(n->functionPart), Node(n->argumentPart));
    if (index >= 0) copies_[static_cast<std::size_t>(index)] = copy;
    return copy;
  }

  std::array<TermNode*, kTermStoreCapacity> copies_{};
};

// The head and the number of arguments along the spine of each node, kept
// for the store's nodes so that a walk of every node costs each spine once.
class Spines {
 public:
  const CombinatorEntry* RedexEntry(const TermNode* node) {
    if (node->kind != TermKind::Application) return nullptr;
    const auto [head, count] = Of(node);
    const CombinatorEntry* entry = nullptr;
    return FindCombinator(head, entry) && entry->arity == count ? entry : nullptr;
  }

 private:
  std::pair<char, std::uint16_t> Of(const TermNode* n) {
    path_.clear();
    char head = 0;
    std::uint16_t count = 0;
    while (n != nullptr) {
      const int index = TermStoreIndex(n);
      if (index >= 0 && known_[static_cast<std::size_t>(index)]) {
        head = heads_[static_cast<std::size_t>(index)];
        count = counts_[static_cast<std::size_t>(index)];
        break;
      }
      if (n->kind == TermKind::Atom) {
        head = n->symbol;
        break;
      }
      path_.push_back(n);
      n = n->functionPart;
    }
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
      ++count;
      const int index = TermStoreIndex(*it);
      if (index < 0) continue;
      known_[static_cast<std::size_t>(index)] = true;
      heads_[static_cast<std::size_t>(index)] = head;
      counts_[static_cast<std::size_t>(index)] = count;
    }
    return {head, count};
  }

  std::vector<const TermNode*> path_;
  std::bitset<kTermStoreCapacity> known_;
  std::array<char, kTermStoreCapacity> heads_{};
  std::array<std::uint16_t, kTermStoreCapacity> counts_{};
};

// The arguments of a redex node whose head takes `arity`, first to last.
std::array<const TermNode*, kMaxArity> ArgumentsOf(const TermNode* redex, std::uint16_t arity) {
  std::array<const TermNode*, kMaxArity> arguments{};
  for (std::uint16_t i = arity; i > 0 && redex != nullptr; --i) {
    arguments[i - 1u] = redex->argumentPart;
    redex = redex->functionPart;
  }
  return arguments;
}

// How often each argument atom occurs in a body (slot 0: the first).
void CountArguments(const TermNode* body, std::span<std::uint16_t> counts) {
  if (body == nullptr) return;
  if (body->kind == TermKind::Application) {
    CountArguments(body->functionPart, counts);
    CountArguments(body->argumentPart, counts);
  } else if (!body->isConstant && body->argNumber >= 1 && body->argNumber <= counts.size()) {
    ++counts[body->argNumber - 1u];
  }
}

bool BodyHasConstant(const TermNode* body, char symbol) {
  if (body == nullptr) return false;
  if (body->kind == TermKind::Application)
    return BodyHasConstant(body->functionPart, symbol) || BodyHasConstant(body->argumentPart, symbol);
  return body->isConstant && static_cast<char>(body->argNumber) == symbol;
}

// The most nodes one reduction step can take: the costliest body of the table.
std::uint16_t ReductionStepNodes() {
  std::uint16_t most = 0;
  for (const CombinatorEntry* e = FirstCombinator(); e != nullptr; e = e->next)
    most = std::max(most, BodyCost(e->body));
  return most;
}

// The abstraction rule a step applies to this lambda.
char RuleDue(StepKind kind, const TermNode* lambda) {
  const char x = lambda->functionPart->symbol;
  const TermNode* m = lambda->argumentPart;
  if (kind == StepKind::AbstractionIKS) {
    if (!OccursIn(x, m)) return 'K';
    return m->kind == TermKind::Atom ? 'I' : 'S';
  }
  if (m->kind == TermKind::Atom) return m->symbol == x ? 'I' : 'K';
  const bool inP = OccursIn(x, m->functionPart);
  const bool inQ = OccursIn(x, m->argumentPart);
  if (inP && inQ) return 'S';
  if (inP) return 'C';
  return inQ ? 'B' : 'K';
}

// Where the variable of a lambda stands in its body, as the rule due sees it.
RuleCondition Placement(StepKind kind, const TermNode* lambda) {
  const char x = lambda->functionPart->symbol;
  const TermNode* m = lambda->argumentPart;
  if (m->kind == TermKind::Atom)
    return m->symbol == x ? RuleCondition::BodyIsVariable : RuleCondition::BodyNotVariable;
  if (kind == StepKind::AbstractionIKS)
    return OccursIn(x, m) ? RuleCondition::VariableInBody : RuleCondition::VariableNotInBody;
  const bool inP = OccursIn(x, m->functionPart);
  const bool inQ = OccursIn(x, m->argumentPart);
  if (inP && inQ) return RuleCondition::VariableInBoth;
  if (inP) return RuleCondition::VariableInPOnly;
  return inQ ? RuleCondition::VariableInQOnly : RuleCondition::VariableNotInBody;
}

// Which argument of a rule stands at each argument place of its body.
struct Substitution {
  std::uint16_t due = 0;   // the argument the rule puts there (1 = first)
  std::uint16_t used = 0;  // the argument the answer has there
};

// Symbols of the atoms that stand for a combinator's arguments when its
// behaviour is tried: no character of a typed term.
constexpr char kFreshArgument = '\x01';

// The tests of one diagnosis, in their order, with what they share: the
// budget, the scratch terms and the end of the task's steps.
class Search {
 public:
  Search(StepKind kind, const TermNode* before, const TermNode* expected, const TermNode* answer,
         Diagnosis& d)
      : kind_(kind), before_(before), expected_(expected), answer_(answer), d_(d) {}

  Mistake Run() {
    if (Equal(answer_, expected_, visits_)) return Mistake::Right;
    if (kind_ != StepKind::Parenthesisation && Equal(answer_, before_, visits_)) return Mistake::NoStep;
    if (diagnosis::EqualAsSeen(answer_, expected_, visits_, d_.typedLetters, d_.meantLetters)) {
      d_.typed = d_.typedLetters.front();
      d_.meant = d_.meantLetters.front();
      return Mistake::Lookalike;
    }
    if (diagnosis::SameLetters(answer_, expected_, visits_)) {
      if (!GroupThatDiffers(answer_, expected_, d_)) {
        const LetterPlace place = PlaceOfGrouping(answer_, expected_);
        d_.letter = place.ordinal;
        d_.letterSymbol = place.symbol;
        d_.letterRepeats = place.repeats;
      }
      return Mistake::Parentheses;
    }
    if (visits_.Spent() || kind_ == StepKind::Parenthesisation) return Mistake::Unknown;
    return IsAbstraction(kind_) ? RunAbstraction() : RunReduction();
  }

 private:
  using Test = bool (Search::*)();
  struct Check {
    Mistake mistake;
    Test test;
  };

  template <std::size_t N>
  Mistake RunChecks(const std::array<Check, N>& checks) {
    for (const Check& check : checks) {
      if ((this->*check.test)()) return check.mistake;
      if (visits_.Spent()) break;
    }
    return Mistake::Unknown;
  }

  Mistake RunReduction() {
    first_ = FindRedex(const_cast<TermNode*>(before_));  // FindRedex changes nothing
    if (first_.node != nullptr) d_.rule = first_.entry->name;
    return RunChecks(std::array{Check{Mistake::SeveralSteps, &Search::SeveralSteps},
                                Check{Mistake::OtherRedex, &Search::OtherRedex},
                                Check{Mistake::SharedCopy, &Search::SharedCopy},
                                Check{Mistake::BehavesLike, &Search::BehavesLike},
                                Check{Mistake::WrongRule, &Search::OtherCombinatorsRule},
                                Check{Mistake::WrongRule, &Search::ArgumentsMisused},
                                Check{Mistake::NotEqual, &Search::NotEqual}});
  }

  Mistake RunAbstraction() {
    lambda_ = InnermostLambda(const_cast<TermNode*>(before_));  // the search changes nothing
    if (lambda_ != nullptr) d_.rule = RuleDue(kind_, lambda_);
    return RunChecks(std::array{Check{Mistake::SeveralSteps, &Search::SeveralSteps},
                                Check{Mistake::OtherLambda, &Search::OtherLambda},
                                Check{Mistake::Renamed, &Search::Renamed},
                                Check{Mistake::BehavesLike, &Search::BehavesLike},
                                Check{Mistake::Reduced, &Search::Reduced},
                                Check{Mistake::Eta, &Search::Eta},
                                Check{Mistake::LostLambda, &Search::LostLambda},
                                Check{Mistake::KRuleMissed, &Search::KRuleMissed},
                                Check{Mistake::WrongRule, &Search::WrongAbstractionRule}});
  }

  std::uint16_t StepNodes() {
    if (IsAbstraction(kind_) && !reducing_) return kAbstractionStepNodes;
    if (reductionStepNodes_ == 0) reductionStepNodes_ = ReductionStepNodes();
    return reductionStepNodes_;
  }

  StepResult Step(TermNode* term) const {
    if (reducing_) return ReduceStep(term);
    if (kind_ == StepKind::AbstractionIKS) return AbstractStepIKS(term);
    if (kind_ == StepKind::AbstractionIBCS) return AbstractStepIBCS(term);
    return ReduceStep(term);
  }

  // One more step of a copy above `mark`, when the store has its nodes and
  // the step budget its visits (the step's search and the compaction after
  // it, each over the whole copy).
  bool StepAffordable(TermStoreMark mark, std::uint16_t stepNodes) {
    const auto inUse = static_cast<std::uint32_t>(kTermStoreCapacity - FreeNodeCount() - mark.used);
    return FreeNodeCount() >= stepNodes && stepVisits_.Spend(2 * inUse + 1);
  }

  // Steps a copy of `term` until it has no step left: the end, with the
  // number of steps, or nullptr when the store, the budget or the step limit
  // ends it first. `at` is told the term and the rule after each step.
  template <typename Seen>
  TermNode* StepToTheEnd(const TermNode* term, std::uint16_t& steps, Seen&& at) {
    const std::uint16_t stepNodes = StepNodes();
    const TermStoreMark mark = MarkTermStore();
    TermNode* t = copier_.Copy(term, stepNodes, visits_);
    for (steps = 0; t != nullptr && steps < kMaxSteps && StepAffordable(mark, stepNodes); ++steps) {
      const StepResult step = Step(t);
      if (!step.Made()) return t;
      t = CompactTermAbove(mark, t);
      at(t, static_cast<std::uint16_t>(steps + 1), step.rule);
    }
    return nullptr;
  }

  bool SeveralSteps() {
    std::uint16_t matched = 0;
    std::uint16_t steps = 0;
    std::string rules;
    end_ = StepToTheEnd(before_, steps, [&](const TermNode* t, std::uint16_t n, char rule) {
      if (n <= 4) rules += rule;
      if (matched == 0 && n >= 2 && n <= 4 && Equal(answer_, t, visits_)) matched = n;
    });
    if (end_ != nullptr && matched == 0 && steps >= 2 && Equal(answer_, end_, visits_)) matched = steps;
    d_.steps = matched;
    d_.wholeWay = end_ != nullptr && matched == steps;
    if (matched != 0 && matched <= rules.size()) d_.stepRules = rules.substr(0, matched);
    return matched != 0;
  }

  // The answer is `base` with `target` changed to `with` in some of its places.
  bool ChangedIn(const TermNode* base, const TermNode* target, const TermNode* with, Places& places) {
    if (with == nullptr) return false;
    auto changed = [&](const TermNode* a) { return Equal(a, with, visits_); };
    return diagnosis::MatchAtPlaces(answer_, base, target, changed, visits_, places) &&
           places.changed > 0;
  }

  bool ChangedAt(const TermNode* target, const TermNode* with) {
    Places places;
    return ChangedIn(before_, target, with, places);
  }

  const TermNode* Contractum(const TermNode* redex, const CombinatorEntry& entry) {
    scratch_.Clear();
    const auto arguments = ArgumentsOf(redex, entry.arity);
    return scratch_.Instantiate(entry.body, std::span(arguments).first(entry.arity));
  }

  // The redexes of the task, the one a step contracts left out when `others`.
  std::vector<std::pair<const TermNode*, const CombinatorEntry*>> Redexes(bool others) {
    std::vector<std::pair<const TermNode*, const CombinatorEntry*>> redexes;
    Spines spines;
    for (const TermNode* n : diagnosis::DistinctNodes(before_, visits_)) {
      const CombinatorEntry* entry = others && n == first_.node ? nullptr : spines.RedexEntry(n);
      if (entry == nullptr) continue;
      redexes.emplace_back(n, entry);
      if (redexes.size() >= kMaxCandidates) break;
    }
    return redexes;
  }

  bool OtherRedex() {
    if (first_.node == nullptr) return false;
    for (const auto& [n, entry] : Redexes(true)) {
      if (ChangedAt(n, Contractum(n, *entry))) {
        d_.subject = Subject(first_.node);
        return true;
      }
    }
    return false;
  }

  bool SharedCopy() {
    if (first_.node == nullptr) return false;
    Places places;
    if (!ChangedIn(before_, first_.node, Contractum(first_.node, *first_.entry), places) ||
        places.kept == 0)
      return false;
    d_.subject = Subject(first_.node);
    return true;
  }

  // True when `term` applied to fresh arguments steps to the body of `entry`
  // over them, within the store and the budget.
  bool ActsAs(const TermNode* term, const CombinatorEntry& entry) {
    reducing_ = true;  // the trial reduces, whatever the task's kind
    const bool acts = StepsAs(term, entry);
    reducing_ = false;
    return acts;
  }

  bool StepsAs(const TermNode* term, const CombinatorEntry& entry) {
    const TermStoreScope trial;
    if (FreeNodeCount() < 2 * entry.arity + StepNodes()) return false;
    TermNode* applied = copier_.Copy(term, static_cast<std::uint16_t>(2 * entry.arity), visits_);
    std::array<const TermNode*, kMaxArity> fresh{};
    scratch_.Clear();
    for (std::uint16_t i = 0; applied != nullptr && i < entry.arity; ++i) {
      const char symbol = static_cast<char>(kFreshArgument + i);
      applied = MakeApplication(applied, MakeAtom(symbol));
      fresh[i] = scratch_.Atom(symbol);
    }
    if (applied == nullptr) return false;
    std::uint16_t steps = 0;
    const TermNode* end = StepToTheEnd(applied, steps, [](const TermNode*, std::uint16_t, char) {});
    return end != nullptr && steps > 0 &&
           Equal(end, scratch_.Instantiate(entry.body, std::span(fresh).first(entry.arity)), visits_);
  }

  // A combination of the task replaced by the atom of a combinator it acts
  // as: tried only where the answer holds that atom in its place.
  bool BehavesLike() {
    std::size_t tried = 0;
    for (const TermNode* n : diagnosis::DistinctNodes(before_, visits_)) {
      if (n->kind != TermKind::Application || IsLambda(n)) continue;
      if (++tried > kMaxCandidates) break;
      for (char name : kStandardCombinators) {
        const CombinatorEntry* entry = nullptr;
        if (!FindCombinator(name, entry)) continue;
        scratch_.Clear();
        if (!ChangedAt(n, scratch_.Atom(name)) || !ActsAs(n, *entry)) continue;
        d_.subject = Subject(n);
        d_.otherRule = name;
        return true;
      }
    }
    return false;
  }

  // The rule of another standard combinator, applied to the redex's arguments.
  bool OtherCombinatorsRule() {
    if (first_.node == nullptr) return false;
    const std::uint16_t arity = first_.entry->arity;
    const auto arguments = ArgumentsOf(first_.node, arity);
    for (char name : kStandardCombinators) {
      const CombinatorEntry* other = nullptr;
      if (name == first_.entry->name || !FindCombinator(name, other) || other->arity > arity) continue;
      scratch_.Clear();
      const TermNode* with = scratch_.Instantiate(other->body, std::span(arguments).first(other->arity));
      for (std::uint16_t i = other->arity; i < arity; ++i) with = scratch_.Apply(with, arguments[i]);
      if (ChangedAt(first_.node, with)) {
        d_.otherRule = name;
        return true;
      }
    }
    return false;
  }

  // A term built of the redex's arguments and its body's constants only;
  // `counts` gets how often each argument is used.
  bool Rebuilt(const TermNode* a, std::span<const TermNode* const> arguments,
               std::span<std::uint16_t> counts) {
    if (a == nullptr || !visits_.Spend()) return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (Equal(a, arguments[i], visits_)) {
        ++counts[i];
        return true;
      }
    }
    if (a->kind == TermKind::Atom) return BodyHasConstant(first_.entry->body, a->symbol);
    return Rebuilt(a->functionPart, arguments, counts) && Rebuilt(a->argumentPart, arguments, counts);
  }

  // The answer laid over the rule's body: at each argument place, which
  // argument it holds. False when the shapes differ.
  bool Laid(const TermNode* body, const TermNode* a, std::span<const TermNode* const> arguments,
            std::vector<Substitution>& places) {
    if (a == nullptr || body == nullptr || !visits_.Spend()) return false;
    if (body->kind == TermKind::Application)
      return a->kind == TermKind::Application && Laid(body->functionPart, a->functionPart, arguments, places) &&
             Laid(body->argumentPart, a->argumentPart, arguments, places);
    if (body->isConstant) return a->kind == TermKind::Atom && a->symbol == static_cast<char>(body->argNumber);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (Equal(a, arguments[i], visits_)) {
        places.push_back({body->argNumber, static_cast<std::uint16_t>(i + 1)});
        return true;
      }
    }
    return false;
  }

  // True when the written answer holds the written argument.
  bool AnswerHolds(const TermNode* argument) {
    std::array<char, kWriteLimit> a{}, g{};
    const std::string_view answerText(a.data(), WriteLambdaPrefix(answer_, a));
    const std::string_view argumentText(g.data(), WriteLambdaPrefix(argument, g));
    return answerText.size() >= kWriteLimit || answerText.find(argumentText) != std::string_view::npos;
  }

  // What the answer did with the rule's arguments: one put in the place of
  // another (doubled or kept), two swapped, one lost; else Other.
  void NameArgumentFault(const TermNode* a, std::span<const TermNode* const> arguments,
                         std::span<const std::uint16_t> used, std::span<const std::uint16_t> due) {
    auto name = [&](std::uint16_t i) { return Subject(arguments[i - 1u]); };
    std::vector<Substitution> places;
    if (Laid(first_.entry->body, a, arguments, places)) {
      std::vector<Substitution> changed;
      for (const Substitution& p : places)
        if (p.due != p.used && std::find_if(changed.begin(), changed.end(), [&](const Substitution& c) {
                                 return c.due == p.due && c.used == p.used;
                               }) == changed.end())
          changed.push_back(p);
      if (changed.size() == 1) {
        const Substitution& c = changed.front();
        const bool doubled = used[c.used - 1u] >= 2 && used[c.used - 1u] > due[c.used - 1u];
        d_.argumentFault = doubled ? ArgumentFault::Repeated : ArgumentFault::Kept;
        d_.argument = c.used;
        d_.first = name(c.used);
        d_.second = name(c.due);
        return;
      }
      if (changed.size() == 2 && changed[0].due == changed[1].used && changed[0].used == changed[1].due) {
        d_.argumentFault = ArgumentFault::Reordered;
        d_.argument = std::min(changed[0].due, changed[0].used);
        d_.first = name(d_.argument);
        d_.second = name(std::max(changed[0].due, changed[0].used));
        return;
      }
    }
    for (std::size_t i = 0; i < due.size(); ++i) {
      if (used[i] == 0 && due[i] > 0 && !AnswerHolds(arguments[i])) {
        d_.argumentFault = ArgumentFault::Dropped;
        d_.argument = static_cast<std::uint16_t>(i + 1);
        d_.first = name(d_.argument);
        d_.firstLost = true;
        return;
      }
    }
    d_.argumentFault = ArgumentFault::Other;
    d_.subject = Subject(Contractum(first_.node, *first_.entry));
  }

  // The redex's own rule with its arguments reordered, dropped or repeated.
  bool ArgumentsMisused() {
    if (first_.node == nullptr) return false;
    const std::uint16_t arity = first_.entry->arity;
    const auto arguments = ArgumentsOf(first_.node, arity);
    const std::span<const TermNode* const> own = std::span(arguments).first(arity);
    std::array<std::uint16_t, kMaxArity> due{}, used{};
    CountArguments(first_.entry->body, std::span(due).first(arity));
    const TermNode* contractum = Contractum(first_.node, *first_.entry);
    const TermNode* misused = nullptr;
    std::array<std::uint16_t, kMaxArity> misusedCounts{};
    auto changed = [&](const TermNode* a) {
      if (Equal(a, contractum, visits_)) return true;
      used.fill(0);
      if (!Rebuilt(a, own, std::span(used).first(arity))) return false;
      if (misused == nullptr) {
        misused = a;
        misusedCounts = used;
      }
      return true;
    };
    Places places;
    if (!diagnosis::MatchAtPlaces(answer_, before_, first_.node, changed, visits_, places) || misused == nullptr)
      return false;
    NameArgumentFault(misused, own, std::span(misusedCounts).first(arity), std::span(due).first(arity));
    return true;
  }

  // True when `part`, or a term equal to it, is a part of `term`.
  bool HasPart(const TermNode* term, const TermNode* part) {
    for (const TermNode* n : diagnosis::DistinctNodes(term, visits_))
      if (Equal(n, part, visits_)) return true;
    return false;
  }

  // What the answer did at node `n` of the term the step gives, if one
  // thing: lost its argument part, doubled it, or swapped it with the
  // argument before.
  Cause CauseAt(const TermNode* n) {
    const TermNode* part = n->argumentPart;
    const TermNode* fn = n->functionPart;
    auto lost = [&](const TermNode* a) { return Equal(a, fn, visits_); };
    auto doubled = [&](const TermNode* a) {
      return a->kind == TermKind::Application && Equal(a->argumentPart, part, visits_) &&
             Equal(a->functionPart, n, visits_);
    };
    auto moved = [&](const TermNode* a) {
      return fn->kind == TermKind::Application && a->kind == TermKind::Application &&
             a->functionPart->kind == TermKind::Application && Equal(a->argumentPart, fn->argumentPart, visits_) &&
             Equal(a->functionPart->argumentPart, part, visits_) &&
             Equal(a->functionPart->functionPart, fn->functionPart, visits_);
    };
    auto at = [&](auto& changed) {
      Places places;
      return diagnosis::MatchAtPlaces(answer_, expected_, n, changed, visits_, places) && places.changed > 0;
    };
    if (at(lost)) return Cause::OutsideLost;
    if (at(doubled)) return Cause::OutsideDoubled;
    return at(moved) ? Cause::OutsideMoved : Cause::None;
  }

  // What the answer did to a part of the term the step gives, when it did
  // one thing: a part outside the redex, or the argument after it, lost,
  // doubled or moved; a part of the contractum lost.
  void FindCause() {
    const TermNode* contractum = Contractum(first_.node, *first_.entry);
    const TermNode* next = nullptr;  // the argument the redex is applied to in the task
    for (const TermNode* n : diagnosis::DistinctNodes(before_, visits_))
      if (n->kind == TermKind::Application && n->functionPart == first_.node) next = n->argumentPart;
    std::size_t tried = 0;
    for (const TermNode* n : diagnosis::DistinctNodes(expected_, visits_)) {
      if (n->kind != TermKind::Application || IsLambda(n)) continue;
      if (++tried > kMaxCandidates) break;
      Cause cause = CauseAt(n);
      if (cause == Cause::None) continue;
      const TermNode* part = n->argumentPart;
      const bool inside = HasPart(contractum, part);
      const bool lost = cause == Cause::OutsideLost;
      if (inside && !lost) continue;
      if (lost && inside) cause = Cause::PartLost;
      else if (lost && next != nullptr && Equal(next, part, visits_)) cause = Cause::ExtraArgument;
      if (lost && AnswerHolds(part)) continue;  // said to be lost, it must be missing
      d_.cause = cause;
      d_.first = Subject(part);
      d_.firstLost = lost;
      return;
    }
  }

  bool NotEqual() {
    if (end_ == nullptr || answer_ == nullptr) return false;
    std::uint16_t steps = 0;
    const TermNode* answerEnd =
        StepToTheEnd(answer_, steps, [](const TermNode*, std::uint16_t, char) {});
    if (answerEnd == nullptr) return false;
    const bool same = Equal(answerEnd, end_, visits_);
    if (same || visits_.Spent()) return false;
    if (first_.node != nullptr) FindCause();
    return true;
  }

  // The term an abstraction rule makes of a lambda; nullptr when the rule
  // needs a body PQ that the lambda lacks. `lambdaOff` leaves the lambda
  // off the parts it names (1 the first, 2 the second); `swapped` takes the
  // lambda to the part the other of B and C puts it on.
  const TermNode* RuleResult(char rule, const TermNode* lambda, std::uint16_t lambdaOff = 0,
                             bool swapped = false) {
    scratch_.Clear();
    const TermNode* x = lambda->functionPart;
    const TermNode* m = lambda->argumentPart;
    if (rule == 'K') return scratch_.Apply(scratch_.Atom('K'), m);
    if (rule == 'I') return scratch_.Atom('I');
    if (m->kind != TermKind::Application || IsLambda(m)) return nullptr;
    const TermNode* p = m->functionPart;
    const TermNode* q = m->argumentPart;
    const bool onP = rule == 'S' || rule == 'C' ? !swapped : swapped;
    const bool onQ = rule == 'S' || rule == 'B' ? !swapped : swapped;
    const TermNode* first = onP && (lambdaOff & 1u) == 0 ? scratch_.Apply(x, p) : p;
    const TermNode* second = onQ && (lambdaOff & 2u) == 0 ? scratch_.Apply(x, q) : q;
    return scratch_.Apply(scratch_.Apply(scratch_.Atom(rule), first), second);
  }

  // The lambdas of a term, the one a step takes left out unless
  // `includeFirst`, at most kMaxCandidates.
  std::vector<const TermNode*> LambdasOf(const TermNode* term, bool includeFirst) {
    std::vector<const TermNode*> lambdas;
    for (const TermNode* n : diagnosis::DistinctNodes(term, visits_)) {
      if (n->kind != TermKind::Application || !IsLambda(n) || n->argumentPart == nullptr) continue;
      if (n == lambda_ && !includeFirst) continue;
      lambdas.push_back(n);
      if (lambdas.size() >= kMaxCandidates) break;
    }
    return lambdas;
  }

  bool OtherLambda() {
    if (lambda_ == nullptr) return false;
    for (const TermNode* n : LambdasOf(before_, false)) {
      if (ChangedAt(n, RuleResult(RuleDue(kind_, n), n))) {
        d_.subject = Subject(lambda_);
        return true;
      }
    }
    return false;
  }

  // Equal once the letter `from` of `b` is read as `to`, and no other
  // letter of `b` is `to`.
  bool EqualRenamed(const TermNode* a, const TermNode* b, char from, char to) {
    while (visits_.Spend()) {
      if (a == nullptr || b == nullptr) return a == b;
      if (a->kind != b->kind) return false;
      if (a->kind == TermKind::Atom)
        return a->isBinder == b->isBinder &&
               (b->symbol == from ? a->symbol == to : a->symbol == b->symbol && a->symbol != to);
      if (!EqualRenamed(a->argumentPart, b->argumentPart, from, to)) return false;
      a = a->functionPart;
      b = b->functionPart;
    }
    return false;
  }

  // The letters bound by the lambdas of a term, each once, at most kMaxCandidates.
  std::string BoundLetters(const TermNode* term) {
    std::string letters;
    for (const TermNode* n : diagnosis::DistinctNodes(term, visits_))
      if (n->kind == TermKind::Atom && n->isBinder && letters.find(n->symbol) == std::string::npos &&
          letters.size() < kMaxCandidates)
        letters += n->symbol;
    return letters;
  }

  // The step made, or not, with a bound variable given another letter.
  bool Renamed() {
    const std::string from = BoundLetters(before_);
    const std::string to = BoundLetters(answer_);
    for (char f : from) {
      for (char t : to) {
        if (f == t) continue;
        if (!EqualRenamed(answer_, expected_, f, t) && !EqualRenamed(answer_, before_, f, t)) continue;
        d_.variable = f;
        d_.first = std::string(1, t);
        return true;
      }
    }
    return false;
  }

  // A redex of the task contracted in place of the step.
  bool Reduced() {
    for (const auto& [n, entry] : Redexes(false)) {
      if (ChangedAt(n, Contractum(n, *entry))) {
        d_.subject = Subject(n);
        return true;
      }
    }
    return false;
  }

  // lx.Px answered as P, in the task or after its right step.
  bool EtaIn(const TermNode* base) {
    for (const TermNode* n : LambdasOf(base, true)) {
      const char x = n->functionPart->symbol;
      const TermNode* m = n->argumentPart;
      if (m->kind != TermKind::Application || IsLambda(m)) continue;
      const TermNode* last = m->argumentPart;
      if (last->kind != TermKind::Atom || last->symbol != x || OccursIn(x, m->functionPart)) continue;
      Places places;
      if (ChangedIn(base, n, m->functionPart, places)) return true;
    }
    return false;
  }

  bool Eta() {
    if (EtaIn(before_)) return true;
    d_.afterStep = expected_ != before_ && EtaIn(expected_);
    return d_.afterStep;
  }

  // The rule due with its lambda left off one part or both.
  bool LostLambda() {
    if (lambda_ == nullptr || (d_.rule != 'S' && d_.rule != 'B' && d_.rule != 'C')) return false;
    for (const std::uint16_t off : {std::uint16_t{1}, std::uint16_t{2}, std::uint16_t{3}}) {
      if (d_.rule == 'B' && off != 2) continue;
      if (d_.rule == 'C' && off != 1) continue;
      if (!ChangedAt(lambda_, RuleResult(d_.rule, lambda_, off))) continue;
      d_.lambdaParts = off;
      d_.variable = lambda_->functionPart->symbol;
      return true;
    }
    return false;
  }

  // lx.M with no x in M answered as M: the K rule left out.
  bool KRuleMissed() {
    if (lambda_ == nullptr || d_.rule != 'K' || !ChangedAt(lambda_, lambda_->argumentPart)) return false;
    d_.variable = lambda_->functionPart->symbol;
    d_.subject = Subject(RuleResult('K', lambda_));
    return true;
  }

  bool WrongAbstractionRule() {
    if (lambda_ == nullptr) return false;
    struct Tried {
      char rule;
      bool swapped;
    };
    for (const Tried tried : {Tried{'K', false}, Tried{'I', false}, Tried{'S', false}, Tried{'B', false},
                              Tried{'C', false}, Tried{'B', true}, Tried{'C', true}}) {
      if (tried.rule == d_.rule && !tried.swapped) continue;
      const TermNode* with = RuleResult(tried.rule, lambda_, 0, tried.swapped);
      if (with == nullptr || !ChangedAt(lambda_, with)) continue;
      d_.otherRule = tried.rule;
      const bool outsideBasis = kind_ == StepKind::AbstractionIKS && (tried.rule == 'B' || tried.rule == 'C');
      d_.condition = outsideBasis ? RuleCondition::NotInBasis : Placement(kind_, lambda_);
      d_.variable = lambda_->functionPart->symbol;
      return true;
    }
    return false;
  }

  StepKind kind_;
  const TermNode* before_;
  const TermNode* expected_;
  const TermNode* answer_;
  Diagnosis& d_;
  Visits visits_;
  Visits stepVisits_{diagnosis::kStepVisitBudget};
  Scratch scratch_;
  StoreCopier copier_;
  Redex first_;                      // reduction: the redex a step contracts
  const TermNode* lambda_ = nullptr;  // abstraction: the lambda a step takes
  const TermNode* end_ = nullptr;     // where the task's steps end, when they did
  std::uint16_t reductionStepNodes_ = 0;  // the most one reduction step takes, once found
  bool reducing_ = false;                 // steps are reduction steps, in any kind
};

}  // namespace

Diagnosis Diagnose(StepKind kind, const TermNode* before, const TermNode* expected,
                   const TermNode* answer) {
  Diagnosis d;
  d.kind = kind;
  const TermStoreScope copies;
  d.mistake = Search(kind, before, expected, answer, d).Run();
  return d;
}

Diagnosis DiagnoseText(StepKind kind, const TermNode* before, const TermNode* expected,
                       std::string_view answer) {
  const TermStoreScope reading;
  Diagnosis unknown;
  unknown.kind = kind;
  // A character makes at most two nodes: an atom and the application that takes it in.
  if (2u * TextLength(answer) + 2u > FreeNodeCount()) return unknown;
  TermReading read;
  {
    const QuietEngineMessages quiet;
    read = ReadTerm(answer);
  }
  if (!read.readable) return unknown;
  return Diagnose(kind, before, expected, read.term);
}

}  // namespace cltutor
