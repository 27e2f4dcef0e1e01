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

// The redex or lambda named in an explanation: its lambda form, cut to fit.
std::string Subject(const TermNode* term) {
  std::array<char, kSubjectWidth + 1> line{};
  std::string text(line.data(), WriteLambdaPrefix(term, line));
  if (text.size() > kSubjectWidth) {
    text.resize(kSubjectWidth - 1);
    text += kCutMark;
  }
  return text;
}

bool IsLetter(char c) { return c != '(' && c != ')' && c != '.' && c != 'l'; }

// The first letter at or after `from`, and the letters before it.
std::pair<std::uint16_t, char> LetterFrom(std::string_view text, std::size_t from) {
  const auto before = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(from), IsLetter);
  for (std::size_t i = from; i < text.size(); ++i)
    if (IsLetter(text[i])) return {static_cast<std::uint16_t>(before + 1), text[i]};
  return {0, 0};
}

// The first letter where the written forms of two terms with the same
// letters part; none when that lies beyond the line.
std::pair<std::uint16_t, char> PlaceOfGrouping(const TermNode* answer, const TermNode* expected) {
  std::array<char, kWriteLimit> a{}, e{};
  const std::string_view answerText(a.data(), WriteLambdaPrefix(answer, a));
  const std::string_view expectedText(e.data(), WriteLambdaPrefix(expected, e));
  const auto [at, unused] =
      std::mismatch(answerText.begin(), answerText.end(), expectedText.begin(), expectedText.end());
  const auto from = static_cast<std::size_t>(at - answerText.begin());
  if (from >= kWriteLimit) return {0, 0};
  auto place = LetterFrom(expectedText, from);
  return place.first != 0 ? place : LetterFrom(answerText, from);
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

// Why an abstraction rule other than the one due does not fit the lambda.
RuleCondition FailingCondition(StepKind kind, char rule, const TermNode* lambda) {
  const char x = lambda->functionPart->symbol;
  const TermNode* m = lambda->argumentPart;
  const bool inP = m->kind == TermKind::Application && OccursIn(x, m->functionPart);
  switch (rule) {
    case 'K': return RuleCondition::VariableInBody;
    case 'I': return RuleCondition::BodyNotVariable;
    case 'S':
      if (kind == StepKind::AbstractionIKS) return RuleCondition::VariableNotInBody;
      return inP ? RuleCondition::VariableNotInQ : RuleCondition::VariableNotInP;
    case 'C':
      if (kind == StepKind::AbstractionIKS) return RuleCondition::NotInBasis;
      return inP ? RuleCondition::VariableInQ : RuleCondition::VariableNotInP;
    default:  // B
      if (kind == StepKind::AbstractionIKS) return RuleCondition::NotInBasis;
      return inP ? RuleCondition::VariableInP : RuleCondition::VariableNotInQ;
  }
}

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
    if (diagnosis::EqualAsSeen(answer_, expected_, visits_, d_.typed, d_.meant)) return Mistake::Lookalike;
    if (diagnosis::SameLetters(answer_, expected_, visits_)) {
      std::tie(d_.letter, d_.letterSymbol) = PlaceOfGrouping(answer_, expected_);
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
                                Check{Mistake::WrongRule, &Search::OtherCombinatorsRule},
                                Check{Mistake::WrongRule, &Search::ArgumentsMisused},
                                Check{Mistake::NotEqual, &Search::NotEqual}});
  }

  Mistake RunAbstraction() {
    lambda_ = InnermostLambda(const_cast<TermNode*>(before_));  // the search changes nothing
    if (lambda_ != nullptr) d_.rule = RuleDue(kind_, lambda_);
    return RunChecks(std::array{Check{Mistake::SeveralSteps, &Search::SeveralSteps},
                                Check{Mistake::OtherLambda, &Search::OtherLambda},
                                Check{Mistake::Eta, &Search::Eta},
                                Check{Mistake::WrongRule, &Search::WrongAbstractionRule}});
  }

  std::uint16_t StepNodes() const {
    return IsAbstraction(kind_) ? kAbstractionStepNodes : ReductionStepNodes();
  }

  StepResult Step(TermNode* term) const {
    if (kind_ == StepKind::AbstractionIKS) return AbstractStepIKS(term);
    if (kind_ == StepKind::AbstractionIBCS) return AbstractStepIBCS(term);
    return ReduceStep(term);
  }

  // One more step of a copy above `mark`, when the store has its nodes and
  // the budget its visits (the step's search and the compaction after it).
  bool StepAffordable(TermStoreMark mark, std::uint16_t stepNodes) {
    const auto inUse = static_cast<std::uint32_t>(kTermStoreCapacity - FreeNodeCount() - mark.used);
    return FreeNodeCount() >= stepNodes && visits_.Spend(2 * inUse + 1);
  }

  // Steps a copy of `term` until it has no step left: the end, with the
  // number of steps, or nullptr when the store, the budget or the step limit
  // ends it first. `at` is told the term after each step.
  template <typename Seen>
  TermNode* StepToTheEnd(const TermNode* term, std::uint16_t& steps, Seen&& at) {
    const std::uint16_t stepNodes = StepNodes();
    const TermStoreMark mark = MarkTermStore();
    TermNode* t = copier_.Copy(term, stepNodes, visits_);
    for (steps = 0; t != nullptr && steps < kMaxSteps && StepAffordable(mark, stepNodes); ++steps) {
      if (!Step(t).Made()) return t;
      t = CompactTermAbove(mark, t);
      at(t, static_cast<std::uint16_t>(steps + 1));
    }
    return nullptr;
  }

  bool SeveralSteps() {
    std::uint16_t matched = 0;
    std::uint16_t steps = 0;
    end_ = StepToTheEnd(before_, steps, [&](const TermNode* t, std::uint16_t n) {
      if (matched == 0 && n >= 2 && n <= 4 && Equal(answer_, t, visits_)) matched = n;
    });
    if (end_ != nullptr && matched == 0 && steps >= 2 && Equal(answer_, end_, visits_)) matched = steps;
    d_.steps = matched;
    d_.wholeWay = end_ != nullptr && matched == steps;
    return matched != 0;
  }

  // The answer is `before` with `target` changed to `with` in some of its places.
  bool ChangedAt(const TermNode* target, const TermNode* with, Places& places) {
    auto changed = [&](const TermNode* a) { return Equal(a, with, visits_); };
    return diagnosis::MatchAtPlaces(answer_, before_, target, changed, visits_, places) &&
           places.changed > 0;
  }

  bool ChangedAt(const TermNode* target, const TermNode* with) {
    Places places;
    return ChangedAt(target, with, places);
  }

  const TermNode* Contractum(const TermNode* redex, const CombinatorEntry& entry) {
    scratch_.Clear();
    const auto arguments = ArgumentsOf(redex, entry.arity);
    return scratch_.Instantiate(entry.body, std::span(arguments).first(entry.arity));
  }

  bool OtherRedex() {
    if (first_.node == nullptr) return false;
    Spines spines;
    std::size_t tried = 0;
    for (const TermNode* n : diagnosis::DistinctNodes(before_, visits_)) {
      const CombinatorEntry* entry = n == first_.node ? nullptr : spines.RedexEntry(n);
      if (entry == nullptr) continue;
      if (++tried > kMaxCandidates) break;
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
    if (!ChangedAt(first_.node, Contractum(first_.node, *first_.entry), places) || places.kept == 0)
      return false;
    d_.subject = Subject(first_.node);
    return true;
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

  void NameArgumentFault(std::span<const std::uint16_t> used, std::span<const std::uint16_t> due) {
    d_.argumentFault = ArgumentFault::Reordered;
    for (std::size_t i = 0; i < due.size(); ++i) {
      if (used[i] < due[i]) {
        d_.argumentFault = ArgumentFault::Dropped;
        d_.argument = static_cast<std::uint16_t>(i + 1);
        return;
      }
    }
    for (std::size_t i = 0; i < due.size(); ++i) {
      if (used[i] > due[i]) {
        d_.argumentFault = ArgumentFault::Repeated;
        d_.argument = static_cast<std::uint16_t>(i + 1);
        return;
      }
    }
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
    bool misused = false;
    auto changed = [&](const TermNode* a) {
      if (Equal(a, contractum, visits_)) return true;
      used.fill(0);
      if (!Rebuilt(a, own, std::span(used).first(arity))) return false;
      if (!misused) NameArgumentFault(std::span(used).first(arity), std::span(due).first(arity));
      misused = true;
      return true;
    };
    Places places;
    return diagnosis::MatchAtPlaces(answer_, before_, first_.node, changed, visits_, places) && misused;
  }

  bool NotEqual() {
    if (end_ == nullptr || answer_ == nullptr) return false;
    std::uint16_t steps = 0;
    const TermNode* answerEnd = StepToTheEnd(answer_, steps, [](const TermNode*, std::uint16_t) {});
    if (answerEnd == nullptr) return false;
    const bool same = Equal(answerEnd, end_, visits_);
    return !same && !visits_.Spent();
  }

  // The term an abstraction rule makes of a lambda; nullptr when the rule
  // needs a body PQ that the lambda lacks.
  const TermNode* RuleResult(char rule, const TermNode* lambda) {
    scratch_.Clear();
    const TermNode* x = lambda->functionPart;
    const TermNode* m = lambda->argumentPart;
    if (rule == 'K') return scratch_.Apply(scratch_.Atom('K'), m);
    if (rule == 'I') return scratch_.Atom('I');
    if (m->kind != TermKind::Application || IsLambda(m)) return nullptr;
    const TermNode* p = m->functionPart;
    const TermNode* q = m->argumentPart;
    const TermNode* head = scratch_.Atom(rule);
    if (rule == 'S') return scratch_.Apply(scratch_.Apply(head, scratch_.Apply(x, p)), scratch_.Apply(x, q));
    if (rule == 'C') return scratch_.Apply(scratch_.Apply(head, scratch_.Apply(x, p)), q);
    return scratch_.Apply(scratch_.Apply(head, p), scratch_.Apply(x, q));  // B
  }

  // The lambdas of the task, other than the one a step takes, at most kMaxCandidates.
  std::vector<const TermNode*> OtherLambdas(bool includeFirst) {
    std::vector<const TermNode*> lambdas;
    for (const TermNode* n : diagnosis::DistinctNodes(before_, visits_)) {
      if (n->kind != TermKind::Application || !IsLambda(n) || n->argumentPart == nullptr) continue;
      if (n == lambda_ && !includeFirst) continue;
      lambdas.push_back(n);
      if (lambdas.size() >= kMaxCandidates) break;
    }
    return lambdas;
  }

  bool OtherLambda() {
    if (lambda_ == nullptr) return false;
    for (const TermNode* n : OtherLambdas(false)) {
      if (ChangedAt(n, RuleResult(RuleDue(kind_, n), n))) {
        d_.subject = Subject(lambda_);
        return true;
      }
    }
    return false;
  }

  // lx.Px answered as P.
  bool Eta() {
    for (const TermNode* n : OtherLambdas(true)) {
      const char x = n->functionPart->symbol;
      const TermNode* m = n->argumentPart;
      if (m->kind != TermKind::Application || IsLambda(m)) continue;
      const TermNode* last = m->argumentPart;
      if (last->kind != TermKind::Atom || last->symbol != x || OccursIn(x, m->functionPart)) continue;
      if (ChangedAt(n, m->functionPart)) return true;
    }
    return false;
  }

  bool WrongAbstractionRule() {
    if (lambda_ == nullptr) return false;
    for (char rule : std::string_view("KISBC")) {
      if (rule == d_.rule) continue;
      const TermNode* with = RuleResult(rule, lambda_);
      if (with == nullptr || !ChangedAt(lambda_, with)) continue;
      d_.otherRule = rule;
      d_.condition = FailingCondition(kind_, rule, lambda_);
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
  Scratch scratch_;
  StoreCopier copier_;
  Redex first_;                      // reduction: the redex a step contracts
  const TermNode* lambda_ = nullptr;  // abstraction: the lambda a step takes
  const TermNode* end_ = nullptr;     // where the task's steps end, when they did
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
