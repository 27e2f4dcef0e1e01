/*
 * Checks a candidate exercise text with the engine and returns it with its answer and features
 * filled in, or nothing as soon as one check fails. The Measure functions compare lengths with the
 * field limits before they read anything, then read the text inside a TermStoreScope, so the nodes
 * go back on every return while the strings are kept in the exercise. Features of the task must be
 * taken before the first step, because a step rewrites the term in place. Reduce and abstraction
 * exercises share StepToTheEnd, which makes the steps and fills in the answer; a step exercise
 * makes its single step itself.
 */
#include "generator/exercise_measure.h"

#include <algorithm>
#include <array>
#include <span>

#include "basics/cp866.h"
#include "generator/exercise_fields.h"
#include "terms/abstraction.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

// The two tables pair by position: index 6 holds o in both, index 12 holds A. An insertion must be
// made at the same place in both, since the assertion below notices only a difference in length.
constexpr std::string_view kLatinLookalikes = "aBeKMHopcTyxABEKMHOPCTYX";
constexpr std::string_view kCyrillicLookalikes = "авекмнорстухАВЕКМНОРСТУХ"_cp866;
static_assert(kLatinLookalikes.size() == kCyrillicLookalikes.size());

std::span<const char> Chars(std::string_view text) { return {text.data(), text.size()}; }

// A term read quietly; nullptr when the text does not read or holds no term.
TermNode* ReadQuietly(std::string_view text) {
  // Silence lasts for the reading only. The nodes stay in the store after the return, so a caller
  // needs its own TermStoreScope open.
  const QuietEngineMessages quiet;
  const TermReading reading = ReadTerm(Chars(text));
  return reading.readable ? reading.term : nullptr;
}

// Takes the peak, not the number of pairs: x(y(zw)) gives 2, x(yz)(zw) gives 1.
std::uint16_t Nesting(std::string_view text) {
  int depth = 0, deepest = 0;
  for (const char c : text) {
    if (c == '(') deepest = std::max(deepest, ++depth);
    if (c == ')') --depth;
  }
  return static_cast<std::uint16_t>(deepest);
}

// A lambda is an application whose function part is a binder atom, so lx.xy counts 2: the x and y
// of the body.
std::uint16_t Atoms(const TermNode* term) {
  if (term == nullptr) return 0;
  if (term->kind == TermKind::Atom) return term->isBinder ? 0 : 1;
  return static_cast<std::uint16_t>(Atoms(term->functionPart) + Atoms(term->argumentPart));
}

std::uint16_t Binders(const TermNode* term) {
  if (term == nullptr) return 0;
  if (term->kind == TermKind::Atom) return term->isBinder ? 1 : 0;
  return static_cast<std::uint16_t>(Binders(term->functionPart) + Binders(term->argumentPart));
}

// Walks the whole term, inside arguments too. Kxyz counts one redex, the node Kxy, because
// IsRedexNode wants the exact number of arguments.
std::uint16_t RedexCount(const TermNode* term) {
  if (term == nullptr || term->kind == TermKind::Atom) return 0;
  return static_cast<std::uint16_t>((IsRedexNode(term) ? 1 : 0) + RedexCount(term->functionPart) +
                                    RedexCount(term->argumentPart));
}

// The parentheses around `target` in the written term: the arguments entered
// on the way to it. -1 when the term does not hold it.
int DepthOf(const TermNode* term, const TermNode* target) {
  if (term == nullptr) return -1;
  if (term == target) return 0;
  if (term->kind == TermKind::Atom) return -1;
  // Going into the function part costs nothing, as application associates to the left and needs no
  // parentheses there; only an argument adds 1. Ic in a(b(Ic)) is at depth 2.
  if (const int inFunction = DepthOf(term->functionPart, target); inFunction >= 0) return inFunction;
  const int inArgument = DepthOf(term->argumentPart, target);
  return inArgument >= 0 ? inArgument + 1 : -1;
}

std::uint16_t NodesTakenSince(TermStoreMark mark) {
  // Capacity less the free nodes is what is in use now; taking off the nodes in use at the mark
  // leaves those of this exercise.
  return static_cast<std::uint16_t>(kTermStoreCapacity - FreeNodeCount() - mark.used);
}

// The argument of the leftmost-outermost redex that its step duplicates or
// erases, when that argument holds a redex: S copies its third, W its
// second, K drops its second.
bool StepCopiesRedex(TermNode* term) {
  const Redex redex = FindRedex(term);
  if (redex.node == nullptr) return false;
  // ArgumentSlots takes no term, so it is read straight after FindRedex, with no other engine call
  // in between.
  const auto slots = ArgumentSlots();
  const char name = redex.entry->name;
  // I, B and C pass each argument on exactly once and give nullptr. Kx(Iy) is true, since Iy is
  // dropped; K(Ix)y is false, since Ix is kept.
  const TermNode* argument = name == 'S' ? slots[2] : name == 'W' || name == 'K' ? slots[1] : nullptr;
  return argument != nullptr && HoldsRedex(argument);
}

// Each variable (a lower-case letter) at most once.
bool VariablesOnce(std::string_view text) {
  std::array<bool, 256> seen{};
  for (const char c : text) {
    // Capitals and parentheses may repeat: S(Kx)(Ky)z passes, Sxyx does not.
    if (c < 'a' || c > 'z') continue;
    bool& was = seen[static_cast<unsigned char>(c)];
    if (was) return false;
    was = true;
  }
  return true;
}

// Every step of the kind to the end, each within the bounds: the step
// limit, the node budget and the row its topic shows it on. The answer, the
// steps and what they copy go into the exercise; false when a bound fails.
bool StepToTheEnd(TermNode* t, ExerciseKind kind, TermStoreMark mark, GeneratedExercise& e) {
  const std::size_t row = kind == ExerciseKind::Reduce ? kReduceRowField
                          : kind == ExerciseKind::Iks  ? kIksRowField
                                                       : kIbcsRowField;
  const QuietEngineMessages quiet;
  for (;;) {
    // Asked before the step, while the redex is still there, but recorded only once the step is
    // made. One such step anywhere sets the feature for the whole exercise.
    const bool copies = kind == ExerciseKind::Reduce && StepCopiesRedex(t);
    const StepResult step = kind == ExerciseKind::Reduce ? ReduceStep(t)
                            : kind == ExerciseKind::Iks  ? AbstractStepIKS(t)
                                                         : AbstractStepIBCS(t);
    // Tested before Made(), so that a full store is a failure and cannot pass for the normal end,
    // which would give a half-finished term as the answer.
    if (step.outcome == StepOutcome::StoreFull) return false;
    if (!step.Made()) break;
    if (copies) e.features.copiesRedex = 1;
    // Over I, B, C, S every step must have a rule of the basis.
    if (kind == ExerciseKind::Ibcs && step.rule == 'K') return false;
    // The count goes up first, so exactly kGeneratorStepLimit steps pass and one more fails. This
    // bound also stops terms without a normal form, such as SII(SII). The length is checked after
    // each step, because intermediate terms are shown as well as the last.
    if (++e.steps > kGeneratorStepLimit || NodesTakenSince(mark) > kGeneratorNodeBudget ||
        WrittenTerm(t).size() > row)
      return false;
  }
  e.answer = WrittenTerm(t);
  e.features.steps = e.steps;
  e.features.resultLength = static_cast<std::uint16_t>(e.answer.size());
  return true;
}

}  // namespace

std::string WrittenTerm(const TermNode* term) {
  // The writer's return value is the length of the string. Callers recognise a cut line only by
  // its size, so kWriteLimit must stay above every field limit.
  std::array<char, kWriteLimit> buffer{};
  return {buffer.data(), WriteLambdaPrefix(term, buffer)};
}

bool IsRedexNode(const TermNode* node) {
  if (node == nullptr || node->kind != TermKind::Application) return false;
  std::uint16_t count = 0;
  const TermNode* head = node;
  while (head->kind == TermKind::Application) {
    // A binder in function position means the head is a lambda, so (lx.x)y is no redex here.
    if (head->functionPart == nullptr || head->functionPart->isBinder) return false;
    head = head->functionPart;
    ++count;
  }
  const CombinatorEntry* entry = nullptr;
  // Too many arguments fail as well as too few: the top node of Kxyz has three and is refused,
  // while its function part Kxy is accepted.
  return FindCombinator(head->symbol, entry) && entry->arity == count;
}

bool HoldsRedex(const TermNode* term) {
  if (term == nullptr || term->kind == TermKind::Atom) return false;
  return IsRedexNode(term) || HoldsRedex(term->functionPart) || HoldsRedex(term->argumentPart);
}

char LookalikeOf(char latin) {
  const std::size_t at = kLatinLookalikes.find(latin);
  return at == std::string_view::npos ? '\0' : kCyrillicLookalikes[at];
}

std::optional<GeneratedExercise> MeasureParens(std::string_view task, std::string_view fullForm,
                                               std::string_view start) {
  if (task.size() > kParensTaskField || fullForm.size() > kParensField || start.size() > kParensField)
    return std::nullopt;
  const TermStoreScope nodes;
  const TermNode* t = ReadQuietly(task);
  const TermNode* full = ReadQuietly(fullForm);
  const TermNode* wrong = ReadQuietly(start);
  if (t == nullptr || full == nullptr || wrong == nullptr) return std::nullopt;
  // The task must be exactly what the writer makes of its term, and the full form must read as
  // that same term.
  if (WrittenTerm(t) != task || !TermsEqual(t, full)) return std::nullopt;
  // No step is made in this kind, so the task stands both for the term before and for the term
  // expected. The start form is accepted only if the engine itself calls it a parentheses mistake.
  if (Diagnose(StepKind::Parenthesisation, t, t, wrong).mistake != Mistake::Parentheses)
    return std::nullopt;
  GeneratedExercise e;
  e.kind = ExerciseKind::Parens;
  e.task = task;
  e.answer = fullForm;
  e.start = start;
  e.features.size = Atoms(t);
  e.features.depth = Nesting(task);
  e.features.resultLength = static_cast<std::uint16_t>(fullForm.size());
  return e;
}

std::optional<GeneratedExercise> MeasureStep(char combinator, std::string_view redex) {
  if (redex.size() > kStepRedexField || !VariablesOnce(redex)) return std::nullopt;
  const TermStoreScope nodes;
  TermNode* t = ReadQuietly(redex);
  if (t == nullptr || WrittenTerm(t) != redex) return std::nullopt;
  GeneratedExercise e;
  e.kind = ExerciseKind::Step;
  e.task = redex;
  e.combinator = combinator;
  e.features.size = Atoms(t);
  e.features.depth = Nesting(redex);
  e.features.redexes = RedexCount(t);
  const Redex first = FindRedex(t);
  // The named combinator must head the leftmost-outermost redex, the one ReduceStep will contract:
  // K(Ix)y is refused for I.
  if (first.node == nullptr || first.entry->name != combinator) return std::nullopt;
  // DepthOf cannot give -1 here, as FindRedex took the node from this very term; the cast to
  // unsigned relies on that.
  e.features.redexDepth = static_cast<std::uint16_t>(DepthOf(t, first.node));
  e.features.copiesRedex = StepCopiesRedex(t) ? 1 : 0;
  const QuietEngineMessages quiet;
  const StepResult step = ReduceStep(t);
  if (!step.Made() || step.rule != combinator) return std::nullopt;
  e.answer = WrittenTerm(t);
  if (e.answer.size() > kStepField) return std::nullopt;
  // The answer is compared as text later on, so it must read back as the term the step produced.
  const TermNode* back = ReadQuietly(e.answer);
  if (back == nullptr || !TermsEqual(back, t)) return std::nullopt;
  e.steps = 1;
  e.features.steps = 1;
  e.features.resultLength = static_cast<std::uint16_t>(e.answer.size());
  return e;
}

std::optional<GeneratedExercise> MeasureReduce(std::string_view term) {
  if (term.size() > kStudyExerciseField) return std::nullopt;
  // Marked before the text is read, so the nodes of the task itself count towards the budget in
  // StepToTheEnd.
  const TermStoreMark mark = MarkTermStore();
  const TermStoreScope nodes;
  TermNode* t = ReadQuietly(term);
  if (t == nullptr || WrittenTerm(t) != term) return std::nullopt;
  GeneratedExercise e;
  e.kind = ExerciseKind::Reduce;
  e.task = term;
  e.features.size = Atoms(t);
  e.features.depth = Nesting(term);
  e.features.redexes = RedexCount(t);
  const Redex first = FindRedex(t);
  // A term already in normal form is refused, so there is at least one step to ask for.
  if (first.node == nullptr) return std::nullopt;
  e.features.redexDepth = static_cast<std::uint16_t>(DepthOf(t, first.node));
  if (!StepToTheEnd(t, ExerciseKind::Reduce, mark, e)) return std::nullopt;
  return e;
}

std::optional<GeneratedExercise> MeasureAbstraction(ExerciseKind kind, std::string_view lambdaTerm) {
  // The order matters: the first character may be looked at only once the text is known not to be
  // empty.
  if (lambdaTerm.size() > kStudyExerciseField || lambdaTerm.empty() || lambdaTerm[0] != 'l')
    return std::nullopt;
  const TermStoreMark mark = MarkTermStore();
  const TermStoreScope nodes;
  TermNode* t = ReadQuietly(lambdaTerm);
  if (t == nullptr || !IsLambda(t)) return std::nullopt;
  GeneratedExercise e;
  e.kind = kind;
  e.task = lambdaTerm;
  e.features.size = Atoms(t);
  e.features.depth = Nesting(lambdaTerm);
  e.features.bound = Binders(t);
  if (!StepToTheEnd(t, kind, mark, e)) return std::nullopt;
  return e;
}

}  // namespace cltutor
