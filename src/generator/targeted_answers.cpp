#include "generator/targeted_answers.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "generator/exercise_measure.h"
#include "terms/abstraction.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"

namespace cltutor {

namespace {

constexpr std::string_view kStandardCombinators = "BCSWIK";

TermNode* ReadQuietly(std::string_view text) {
  const QuietEngineMessages quiet;
  const TermReading reading = ReadTerm(std::span<const char>(text.data(), text.size()));
  return reading.readable ? reading.term : nullptr;
}

StepResult StepOf(ExerciseKind kind, TermNode* term) {
  if (kind == ExerciseKind::Iks) return AbstractStepIKS(term);
  if (kind == ExerciseKind::Ibcs) return AbstractStepIBCS(term);
  return ReduceStep(term);
}

// The nodes of a term in preorder that `pick` accepts.
void Collect(TermNode* term, const std::function<bool(const TermNode*)>& pick,
             std::vector<TermNode*>& found) {
  if (term == nullptr) return;
  if (pick(term)) found.push_back(term);
  if (term->kind == TermKind::Application) {
    Collect(term->functionPart, pick, found);
    Collect(term->argumentPart, pick, found);
  }
}

// Candidate answers made from a fresh, unshared reading of `before`: `change`
// rewrites the i-th node `pick` accepts, for each i, and the term is written.
void ChangedCopies(std::string_view before, const std::function<bool(const TermNode*)>& pick,
                   const std::function<bool(TermNode*)>& change, std::vector<std::string>& answers) {
  for (std::size_t i = 0;; ++i) {
    const TermStoreScope nodes;
    TermNode* copy = ReadQuietly(before);
    std::vector<TermNode*> found;
    Collect(copy, pick, found);
    if (i >= found.size()) return;
    const QuietEngineMessages quiet;
    if (change(found[i])) answers.push_back(WrittenTerm(copy));
  }
}

bool IsLambdaNode(const TermNode* n) { return n->kind == TermKind::Application && IsLambda(n); }

// lx.M rewritten in place by an abstraction rule, right or wrong; `lambdaOff`
// leaves the lambda off the first part (1), the second (2) or both (3) of an
// S, B or C step.
bool ApplyRule(TermNode* lambda, char rule, unsigned lambdaOff = 0) {
  const char x = lambda->functionPart->symbol;
  TermNode* m = lambda->argumentPart;
  if (rule == 'K') {
    TermNode* k = MakeAtom('K');
    if (k == nullptr) return false;
    lambda->functionPart = k;
    return true;
  }
  if (rule == 'I') {
    *lambda = TermNode{.kind = TermKind::Atom, .symbol = 'I'};
    return true;
  }
  if (m->kind != TermKind::Application || IsLambda(m)) return false;
  TermNode* p = m->functionPart;
  TermNode* q = m->argumentPart;
  auto lam = [&](TermNode* body) { return MakeApplication(MakeAtom(x, true), body); };
  TermNode* head = MakeAtom(rule);
  TermNode* f = nullptr;
  TermNode* a = nullptr;
  auto first = [&] { return (lambdaOff & 1u) != 0 ? p : lam(p); };
  auto second = [&] { return (lambdaOff & 2u) != 0 ? q : lam(q); };
  if (rule == 'S') f = MakeApplication(head, first()), a = second();
  else if (rule == 'C') f = MakeApplication(head, first()), a = q;
  else f = MakeApplication(head, p), a = second();  // B
  if (f == nullptr || a == nullptr) return false;
  lambda->functionPart = f;
  lambda->argumentPart = a;
  return true;
}

// The rule a step over the kind's basis takes for the lambda.
char RuleDue(ExerciseKind kind, const TermNode* lambda) {
  const char x = lambda->functionPart->symbol;
  const TermNode* m = lambda->argumentPart;
  if (m->kind == TermKind::Atom) return m->symbol == x ? 'I' : 'K';
  if (kind == ExerciseKind::Iks) return OccursIn(x, m) ? 'S' : 'K';
  const bool inP = OccursIn(x, m->functionPart), inQ = OccursIn(x, m->argumentPart);
  return inP && inQ ? 'S' : inP ? 'C' : inQ ? 'B' : 'K';
}

std::vector<std::string> LookalikeAnswers(const std::string& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char look = LookalikeOf(expected[i]);
    if (look == 0 || (i > 0 && expected[i - 1] == 'l')) continue;
    std::string a = expected;
    a[i] = look;
    return {a};
  }
  return {};
}

// Each pair of parentheses of the expected term left out.
std::vector<std::string> ParenthesesAnswers(const std::string& expected) {
  std::vector<std::string> answers;
  for (std::size_t open = 0; open < expected.size(); ++open) {
    if (expected[open] != '(') continue;
    int depth = 0;
    std::size_t close = open;
    for (; close < expected.size(); ++close) {
      depth += expected[close] == '(' ? 1 : expected[close] == ')' ? -1 : 0;
      if (depth == 0) break;
    }
    if (close == expected.size()) continue;
    std::string a = expected;
    a.erase(close, 1);
    a.erase(open, 1);
    answers.push_back(a);
  }
  return answers;
}

// lx.Px taken to P.
bool EtaReduced(TermNode* n) {
  const TermNode* m = n->argumentPart;
  const char x = n->functionPart->symbol;
  if (m->kind != TermKind::Application || IsLambda(m)) return false;
  const TermNode* last = m->argumentPart;
  if (last->kind != TermKind::Atom || last->symbol != x || OccursIn(x, m->functionPart)) return false;
  *n = *m->functionPart;
  return true;
}

// The innermost lambda rebuilt by another rule; over I, B, C, S the one that
// tempts is B for C and C for B.
std::vector<std::string> WrongAbstractionRules(ExerciseKind kind, const std::string& before) {
  std::vector<std::string> answers;
  const TermStoreScope nodes;
  TermNode* lambda = InnermostLambda(ReadQuietly(before));
  if (lambda == nullptr) return answers;
  const char due = RuleDue(kind, lambda);
  const std::string_view others = kind == ExerciseKind::Ibcs ? (due == 'B' ? "C" : due == 'C' ? "B" : "")
                                                             : std::string_view("KIS");
  const std::string written = WrittenTerm(lambda);
  for (const char rule : others) {
    if (rule == due) continue;
    ChangedCopies(
        before, [&written](const TermNode* n) { return IsLambdaNode(n) && WrittenTerm(n) == written; },
        [rule](TermNode* n) { return ApplyRule(n, rule); }, answers);
  }
  return answers;
}

// The leftmost-outermost redex contracted by another combinator of the same
// arity.
std::vector<std::string> WrongCombinators(const std::string& before) {
  std::vector<std::string> answers;
  for (const char other : kStandardCombinators) {
    const TermStoreScope nodes;
    TermNode* copy = ReadQuietly(before);
    const Redex redex = FindRedex(copy);
    const CombinatorEntry* entry = nullptr;
    if (redex.node == nullptr || redex.entry->name == other || !FindCombinator(other, entry) ||
        entry->arity != redex.entry->arity)
      continue;
    TermNode* head = redex.node;
    while (head->kind == TermKind::Application) head = head->functionPart;
    head->symbol = other;
    const QuietEngineMessages quiet;
    if (ReduceStep(redex.node).Made()) answers.push_back(WrittenTerm(copy));
  }
  return answers;
}

// A variable the task does not hold: no step leads to it.
std::vector<std::string> UnrelatedAnswer(const std::string& before) {
  for (const char c : std::string_view("qrstuvwxyzabcdefghijk"))
    if (before.find(c) == std::string::npos) return {std::string(1, c)};
  return {};
}

// The innermost lambda (and every lambda written as it) changed by `change`,
// which is told the rule due there.
std::vector<std::string> AtInnermostLambda(ExerciseKind kind, const std::string& before,
                                           const std::function<bool(TermNode*, char)>& change) {
  std::vector<std::string> answers;
  std::string written;
  char due = 0;
  {
    const TermStoreScope nodes;
    const TermNode* lambda = InnermostLambda(ReadQuietly(before));
    if (lambda == nullptr) return answers;
    due = RuleDue(kind, lambda);
    written = WrittenTerm(lambda);
  }
  ChangedCopies(
      before, [&written](const TermNode* n) { return IsLambdaNode(n) && WrittenTerm(n) == written; },
      [&](TermNode* n) { return change(n, due); }, answers);
  return answers;
}

// The rule due with its lambda left off a part: either part of S, the
// second of B, the first of C.
std::vector<std::string> LostLambdaAnswers(ExerciseKind kind, const std::string& before) {
  std::vector<std::string> answers;
  for (const unsigned off : {1u, 2u, 3u}) {
    const std::vector<std::string> found = AtInnermostLambda(kind, before, [off](TermNode* n, char due) {
      const bool fits = due == 'S' || (due == 'B' && off == 2) || (due == 'C' && off == 1);
      return fits && ApplyRule(n, due, off);
    });
    answers.insert(answers.end(), found.begin(), found.end());
  }
  return answers;
}

// lx.M with no x in M answered as M.
std::vector<std::string> KRuleMissedAnswers(ExerciseKind kind, const std::string& before) {
  return AtInnermostLambda(kind, before, [](TermNode* n, char due) {
    if (due != 'K') return false;
    *n = *n->argumentPart;
    return true;
  });
}

// The lower-case letters but l, the lambda's sign.
constexpr std::string_view kLetters = "abcdefghijkmnopqrstuvwxyz";

// The term with a bound letter given a letter neither term holds: in the
// step's result while it still has a lambda, else in the task.
std::vector<std::string> RenamedAnswers(const std::string& before, const std::string& expected) {
  std::vector<std::string> answers;
  const std::size_t unused = kLetters.find_first_not_of(before + expected);
  if (unused == std::string_view::npos) return answers;
  for (const std::string* text : {&expected, &before}) {
    for (std::size_t at = text->find('l'); at != std::string::npos; at = text->find('l', at + 1)) {
      for (std::size_t i = at + 1; i < text->size() && (*text)[i] != '.'; ++i) {
        std::string a = *text;
        std::replace(a.begin(), a.end(), (*text)[i], kLetters[unused]);
        answers.push_back(a);
      }
    }
  }
  return answers;
}

// The term fully reduced, written; empty when it takes more than a few steps
// or more nodes than the store has free.
std::string NormalFormOf(std::string_view text) {
  const TermStoreScope nodes;
  TermNode* t = ReadQuietly(text);
  for (int steps = 0; t != nullptr && steps < 12; ++steps) {
    const StepOutcome outcome = ReduceStep(t).outcome;
    if (outcome == StepOutcome::NoStep) return WrittenTerm(t);
    if (outcome == StepOutcome::StoreFull) break;
  }
  return {};
}

// The standard combinators with fresh arguments, each once at its arity, and
// where each ends: what a combination that acts as one must end in too.
struct ActingEnds {
  std::array<std::string, 4> arguments;  // by arity: "a", "ab", "abc"
  std::array<std::string, kStandardCombinators.size()> ends;
};

ActingEnds EndsOfCombinators(std::string_view avoid) {
  ActingEnds e;
  std::string letters;
  for (std::size_t from = 0; letters.size() + 1 < e.arguments.size(); ++from) {
    from = kLetters.find_first_not_of(avoid, from);
    if (from == std::string_view::npos) break;
    letters += kLetters[from];
  }
  for (std::size_t n = 0; n < e.arguments.size() && n <= letters.size(); ++n) e.arguments[n] = letters.substr(0, n);
  for (std::size_t i = 0; i < kStandardCombinators.size(); ++i) {
    const CombinatorEntry* entry = nullptr;
    if (!FindCombinator(kStandardCombinators[i], entry) || entry->arity >= e.arguments.size() ||
        e.arguments[entry->arity].size() != entry->arity)
      continue;
    e.ends[i] = NormalFormOf(std::string(1, kStandardCombinators[i]) + e.arguments[entry->arity]);
  }
  return e;
}

// The standard combinator the combination acts as: given that combinator's
// number of fresh arguments, it ends where the combinator does; 0 for none.
char ActedCombinator(const std::string& combination, const ActingEnds& e) {
  std::array<std::string, 4> endAt;  // the combination's end, by arity, once found
  std::array<bool, 4> tried{};
  for (std::size_t i = 0; i < kStandardCombinators.size(); ++i) {
    const CombinatorEntry* entry = nullptr;
    if (e.ends[i].empty() || !FindCombinator(kStandardCombinators[i], entry)) continue;
    const std::size_t arity = entry->arity;
    if (!tried[arity]) {
      tried[arity] = true;
      endAt[arity] = NormalFormOf("(" + combination + ")" + e.arguments[arity]);
    }
    if (endAt[arity] == e.ends[i]) return kStandardCombinators[i];
  }
  return 0;
}

bool HoldsLambda(const TermNode* n) {
  return n->kind == TermKind::Application &&
         (IsLambda(n) || HoldsLambda(n->functionPart) || HoldsLambda(n->argumentPart));
}

// What the combinations of one exercise act as: the steps of an exercise
// bring no new letters, so the fresh arguments stay fresh throughout, and a
// combination found at one step is looked up at the next.
struct ActingSearch {
  // Nothing is worked out unless `wanted`.
  ActingSearch(std::string_view task, bool wanted) : ends(wanted ? EndsOfCombinators(task) : ActingEnds{}) {}
  char ActedBy(const std::string& combination) {
    const auto [at, added] = acted.try_emplace(combination, 0);
    if (added) at->second = ActedCombinator(combination, ends);
    return at->second;
  }
  ActingEnds ends;
  std::map<std::string, char, std::less<>> acted;
};

// A combination of the term, headed by a combinator and holding no lambda,
// replaced by the standard combinator it acts as.
std::vector<std::string> BehavesLikeAnswers(const std::string& before, ActingSearch& acting) {
  std::vector<std::string> answers;
  auto combination = [](const TermNode* n) {
    if (n->kind != TermKind::Application || HoldsLambda(n)) return false;
    const TermNode* head = n;
    while (head->kind == TermKind::Application) head = head->functionPart;
    return kStandardCombinators.find(head->symbol) != std::string_view::npos;
  };
  ChangedCopies(
      before, combination,
      [&acting](TermNode* n) {
        const char name = acting.ActedBy(WrittenTerm(n));
        if (name == 0) return false;
        *n = TermNode{.kind = TermKind::Atom, .symbol = name};
        return true;
      },
      answers);
  return answers;
}

// The candidate wrong answers of the category to the step from `before`
// (written) to `expected` (written); `beyond` is the term one step further.
std::vector<std::string> Candidates(ExerciseKind kind, Mistake target, const std::string& before,
                                    const std::string& expected, const std::string& beyond,
                                    ActingSearch& acting) {
  std::vector<std::string> answers;
  const bool abstraction = kind == ExerciseKind::Iks || kind == ExerciseKind::Ibcs;
  switch (target) {
    case Mistake::NoStep: return {before};
    case Mistake::Lookalike: return LookalikeAnswers(expected);
    case Mistake::Parentheses: return ParenthesesAnswers(expected);
    case Mistake::SeveralSteps: return beyond.empty() ? answers : std::vector<std::string>{beyond};
    case Mistake::OtherRedex:
    case Mistake::SharedCopy:
      ChangedCopies(before, IsRedexNode, [](TermNode* n) { return ReduceStep(n).Made(); }, answers);
      return answers;
    case Mistake::OtherLambda:
      ChangedCopies(before, IsLambdaNode, [kind](TermNode* n) { return StepOf(kind, n).Made(); }, answers);
      return answers;
    case Mistake::Eta:
      ChangedCopies(before, IsLambdaNode, EtaReduced, answers);
      return answers;
    case Mistake::Renamed: return RenamedAnswers(before, expected);
    case Mistake::BehavesLike: return BehavesLikeAnswers(before, acting);
    case Mistake::Reduced:
      ChangedCopies(before, IsRedexNode, [](TermNode* n) { return ReduceStep(n).Made(); }, answers);
      return answers;
    case Mistake::LostLambda: return LostLambdaAnswers(kind, before);
    case Mistake::KRuleMissed: return KRuleMissedAnswers(kind, before);
    case Mistake::WrongRule: return abstraction ? WrongAbstractionRules(kind, before) : WrongCombinators(before);
    case Mistake::NotEqual: return UnrelatedAnswer(before);
    default: return answers;
  }
}

bool Names(StepKind kind, const TermNode* before, const TermNode* expected, const std::string& answer,
           Mistake target) {
  return DiagnoseText(kind, before, expected, answer).mistake == target;
}

}  // namespace

std::optional<Mistake> MistakeNamed(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(Mistake::Unknown); ++i) {
    const auto m = static_cast<Mistake>(i);
    if (MistakeName(m) == name) return m;
  }
  return std::nullopt;
}

bool CanAimAt(ExerciseKind kind, Mistake mistake) {
  switch (mistake) {
    case Mistake::Lookalike:
    case Mistake::Parentheses:
      return true;
    case Mistake::NoStep:
    case Mistake::SeveralSteps:
    case Mistake::BehavesLike:
    case Mistake::WrongRule:
      return kind != ExerciseKind::Parens;
    case Mistake::OtherRedex:
    case Mistake::NotEqual:
      return kind == ExerciseKind::Step || kind == ExerciseKind::Reduce;
    case Mistake::SharedCopy:
      return kind == ExerciseKind::Reduce;
    case Mistake::OtherLambda:
    case Mistake::Renamed:
    case Mistake::Reduced:
    case Mistake::Eta:
    case Mistake::LostLambda:
      return kind == ExerciseKind::Iks || kind == ExerciseKind::Ibcs;
    case Mistake::KRuleMissed:
      return kind == ExerciseKind::Iks;
    default:
      return false;
  }
}

std::string WhyNotAimable(ExerciseKind kind, Mistake mistake) {
  const std::string name(MistakeName(mistake));
  const std::string kindName(ExerciseKindName(kind));
  if (mistake == Mistake::Right) return "right is no mistake";
  if (mistake == Mistake::Unknown) return "unknown is what no category names: there is nothing to aim at";
  if (kind == ExerciseKind::Parens)
    return name + " cannot arise in parens exercises: their answer is the same term, not a step";
  if (mistake == Mistake::SharedCopy)
    return "shared-copy needs a redex shared by an earlier step; " + kindName +
           " exercises start from a term read from text, which shares nothing";
  if (mistake == Mistake::KRuleMissed && kind == ExerciseKind::Ibcs)
    return "k-rule-missed cannot arise over I, B, C, S: the basis has no K rule, so every lambda of an "
           "exercise binds a variable its body holds";
  if (mistake == Mistake::OtherLambda || mistake == Mistake::Renamed || mistake == Mistake::Reduced ||
      mistake == Mistake::Eta || mistake == Mistake::LostLambda || mistake == Mistake::KRuleMissed)
    return name + " is a mistake of bracket abstraction, not of " + kindName + " exercises";
  if (mistake == Mistake::NotEqual)
    return "not-equal is diagnosed for reduction steps only, not for " + kindName + " exercises";
  if (mistake == Mistake::OtherRedex) return name + " is a mistake of reduction, not of " + kindName + " exercises";
  return "the generator cannot aim " + kindName + " exercises at " + name;
}

namespace {

// A parens exercise: the answer is to the task itself.
std::optional<TargetedAnswer> TargetedParensAnswer(const GeneratedExercise& exercise, Mistake target) {
  const TermNode* task = ReadQuietly(exercise.task);
  if (task == nullptr) return std::nullopt;
  const std::vector<std::string> answers =
      target == Mistake::Parentheses ? std::vector<std::string>{exercise.start} : LookalikeAnswers(exercise.task);
  for (const std::string& a : answers)
    if (Names(StepKind::Parenthesisation, task, task, a, target)) return TargetedAnswer{1, a};
  return std::nullopt;
}

}  // namespace

std::optional<TargetedAnswer> FindTargetedAnswer(const GeneratedExercise& exercise, Mistake target) {
  if (!CanAimAt(exercise.kind, target)) return std::nullopt;
  const TermStoreScope nodes;
  if (exercise.kind == ExerciseKind::Parens) return TargetedParensAnswer(exercise, target);
  const StepKind stepKind = DiagnosisKindOf(exercise.kind);
  TermNode* term = ReadQuietly(exercise.task);
  const QuietEngineMessages quiet;
  // A step exercise asks for its first step only.
  const std::uint16_t last = exercise.kind == ExerciseKind::Step ? 1 : exercise.steps;
  ActingSearch acting(exercise.task, target == Mistake::BehavesLike);
  for (std::uint16_t step = 1; term != nullptr && step <= last; ++step) {
    const TermNode* before = CopySharedTerm(term);
    if (before == nullptr || !StepOf(exercise.kind, term).Made()) return std::nullopt;
    std::string beyond;
    {
      const TermStoreScope further;
      TermNode* next = CopySharedTerm(term);
      if (next != nullptr && StepOf(exercise.kind, next).Made()) beyond = WrittenTerm(next);
    }
    for (const std::string& a :
         Candidates(exercise.kind, target, WrittenTerm(before), WrittenTerm(term), beyond, acting))
      if (Names(stepKind, before, term, a, target)) return TargetedAnswer{step, a};
  }
  return std::nullopt;
}

}  // namespace cltutor
