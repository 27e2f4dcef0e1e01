// The term engine on the 26 study exercises and on the largest terms its
// 1000-node store holds: reading, the reduction step, the two abstraction
// steps, equality, the writer and the diagnosis of a wrong answer
// (generator_bench.cpp adds the exercise generator).
//
// Steps change their term, so the step benchmarks read the term afresh in
// every iteration and time only the steps (manual time); their counter
// step_ns is the mean time of one step.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/study_exercises.h"
#include "terms/abstraction.h"
#include "terms/diagnosis.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "terms/term_writer.h"

namespace cltutor::bench {
namespace {

using testing::StudyExercise;
using Clock = std::chrono::steady_clock;

// A study exercise with the step its kind takes.
struct StudyCase {
  StudyExercise exercise;
  StepOperation step;
  bool lambda;  // a lambda term, read from its l
};

constexpr std::size_t kStudyCount = testing::kCompleteReductionExercises.size() +
                                    testing::kIksExercises.size() +
                                    testing::kIbcsExercises.size();

std::array<StudyCase, kStudyCount> MakeStudyCases() {
  std::array<StudyCase, kStudyCount> cases{};
  std::size_t i = 0;
  for (const StudyExercise& e : testing::kCompleteReductionExercises) cases[i++] = {e, ReduceStep, false};
  for (const StudyExercise& e : testing::kIksExercises) cases[i++] = {e, AbstractStepIKS, true};
  for (const StudyExercise& e : testing::kIbcsExercises) cases[i++] = {e, AbstractStepIBCS, true};
  return cases;
}

const std::array<StudyCase, kStudyCount> kStudyCases = MakeStudyCases();

const StudyCase& CaseOf(const benchmark::State& state) {
  return kStudyCases.at(static_cast<std::size_t>(state.range(0)));
}

// The engine as at a topic start.
void FreshEngine() {
  ResetEngine();
  InitCombinators();
}

// Reads a whole text as a topic does; nullptr when it does not read.
TermNode* ReadText(std::string_view text, bool lambda = false) {
  const TermReading reading = lambda ? ReadLambdaTerm(text) : ReadTerm(text);
  return reading.readable ? reading.term : nullptr;
}

using Line = std::array<char, kWriteLimit>;

// The lambda form of a term as a topic writes it into its field.
std::string_view WriteLine(const TermNode* term, Line& line) {
  line.fill(' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(term, pos, line);
  return {line.data(), pos};
}

// Steps until none is made; the number made.
std::size_t RunSteps(TermNode* term, StepOperation step) {
  std::size_t made = 0;
  while (step(term).Made()) ++made;
  return made;
}

// Times the steps of one iteration (manual time) and adds their mean to the
// "step_ns" counter, which Finish turns into the mean over the iterations.
class StepTimer {
 public:
  explicit StepTimer(benchmark::State& state) : state_(state) {}
  ~StepTimer() { state_.counters["step_ns"] = benchmark::Counter(sumNs_, benchmark::Counter::kAvgIterations); }
  StepTimer(const StepTimer&) = delete;
  StepTimer& operator=(const StepTimer&) = delete;

  std::size_t Run(TermNode* term, StepOperation step) {
    const auto start = Clock::now();
    const std::size_t steps = RunSteps(term, step);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state_.SetIterationTime(seconds);
    if (steps > 0) sumNs_ += seconds * 1e9 / static_cast<double>(steps);
    return steps;
  }

 private:
  benchmark::State& state_;
  double sumNs_ = 0;
};

// --- The study exercises -------------------------------------------------------

void ReadStudyExercise(benchmark::State& state) {
  const StudyCase& c = CaseOf(state);
  FreshEngine();
  for (auto _ : state) {
    TermStoreScope scope;
    benchmark::DoNotOptimize(ReadText(c.exercise.text, c.lambda));
  }
  state.SetLabel(std::string(c.exercise.text));
}

// One step of the exercise's kind, averaged over all the steps it takes.
void StepStudyExercise(benchmark::State& state) {
  const StudyCase& c = CaseOf(state);
  FreshEngine();
  StepTimer timer(state);
  for (auto _ : state) {
    TermStoreScope scope;
    TermNode* term = ReadText(c.exercise.text, c.lambda);
    if (timer.Run(term, c.step) != c.exercise.steps)
      state.SkipWithError("the exercise took another number of steps");
  }
  state.SetLabel(std::string(c.exercise.text));
}

// The engine's last term against the right answer read from its text, as the
// answer check compares them.
void CompareStudyAnswer(benchmark::State& state) {
  const StudyCase& c = CaseOf(state);
  FreshEngine();
  TermNode* expected = ReadText(c.exercise.text, c.lambda);
  RunSteps(expected, c.step);
  const TermNode* answer = ReadText(c.exercise.last);
  for (auto _ : state) {
    const bool equal = TermsEqual(expected, answer);
    if (!equal) state.SkipWithError("the last term differs from the exercise's answer");
    benchmark::DoNotOptimize(equal);
  }
  state.SetLabel(std::string(c.exercise.last));
}

void WriteStudyExercise(benchmark::State& state) {
  const StudyCase& c = CaseOf(state);
  FreshEngine();
  const TermNode* term = ReadText(c.exercise.text, c.lambda);
  Line line{};
  for (auto _ : state) benchmark::DoNotOptimize(WriteLine(term, line).data());
  state.SetLabel(std::string(c.exercise.text));
}

// Reads, steps and writes one exercise as the automatic mode shows it: the
// task, then the term after every step. False when it ends elsewhere.
bool SolveAutomatically(const StudyCase& c, Line& line) {
  TermStoreScope scope;
  TermNode* term = ReadText(c.exercise.text, c.lambda);
  benchmark::DoNotOptimize(WriteLine(term, line).data());
  std::size_t steps = 0;
  while (c.step(term).Made()) {
    ++steps;
    benchmark::DoNotOptimize(WriteLine(term, line).data());
  }
  return steps == c.exercise.steps && WriteLine(term, line) == c.exercise.last;
}

// All 26, each kind from a topic start (a fresh store and the six combinators).
void SolveAllStudyExercises(benchmark::State& state) {
  Line line{};
  for (auto _ : state) {
    StepOperation kind = nullptr;
    for (const StudyCase& c : kStudyCases) {
      if (c.step != kind) {
        kind = c.step;
        InitTermStore();
        InitCombinators();
      }
      if (!SolveAutomatically(c, line)) state.SkipWithError("a study exercise ended elsewhere");
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kStudyCount));
}

void EveryStudyCase(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < kStudyCount; ++i) b->Arg(static_cast<std::int64_t>(i));
}

BENCHMARK(ReadStudyExercise)->Apply(EveryStudyCase);
BENCHMARK(StepStudyExercise)->Apply(EveryStudyCase)->UseManualTime();
BENCHMARK(CompareStudyAnswer)->Apply(EveryStudyCase);
BENCHMARK(WriteStudyExercise)->Apply(EveryStudyCase);
BENCHMARK(SolveAllStudyExercises)->Unit(benchmark::kMicrosecond);

// --- The largest terms the store holds -----------------------------------------

// n atoms side by side, "xx...x": 2n - 1 nodes grouped to the left.
std::string LeftChain(std::size_t n, char atom = 'x') { return std::string(n, atom); }

// "x(x(...(xx)...))": 2n - 1 nodes nested to the right.
std::string RightChain(std::size_t n, char atom = 'x') {
  std::string text;
  for (std::size_t i = 1; i < n; ++i) (text += atom) += '(';
  text += atom;
  text.append(n - 1, ')');
  return text;
}

// "Wf(Wf(...(Wfx)...))" with n levels: 4n + 1 nodes that reduce in n steps
// of two nodes each (Wfx = fxx, the argument shared) to a normal form whose
// tree has 2^n leaves.
std::string DoublingChain(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "Wf(";
  text += 'x';
  text.append(n, ')');
  return text;
}

constexpr std::size_t kLargestChain = (kTermStoreCapacity + 1) / 2;       // 999 nodes
constexpr std::size_t kLargestPair = (kTermStoreCapacity / 2 + 1) / 2;    // 2 x 499 nodes
constexpr std::size_t kLargestDoubling = (kTermStoreCapacity - 1) / 6;    // 997 nodes at the end

const std::string& LargestText(int shape) {
  static const std::string left = LeftChain(kLargestChain);
  static const std::string right = RightChain(kLargestChain);
  return shape == 0 ? left : right;
}

void ReadLargest(benchmark::State& state, int shape) {
  FreshEngine();
  const std::string& text = LargestText(shape);
  for (auto _ : state) {
    TermStoreScope scope;
    benchmark::DoNotOptimize(ReadText(text));
    if (FreeNodeCount() != 1) state.SkipWithError("the term does not take 999 nodes");
  }
}

// The search of a term with no redex: every node is visited.
void SearchLargestNormalForm(benchmark::State& state, int shape) {
  FreshEngine();
  TermNode* term = ReadText(LargestText(shape));
  for (auto _ : state) {
    if (ReduceStep(term).outcome != StepOutcome::NoStep) state.SkipWithError("a step was made");
  }
}

// The same on the shared normal form of the doubling chain, whose tree is far
// too large to walk: each node is searched once.
void SearchSharedNormalForm(benchmark::State& state) {
  FreshEngine();
  TermNode* term = ReadText(DoublingChain(kLargestDoubling));
  if (RunSteps(term, ReduceStep) != kLargestDoubling) state.SkipWithError("the chain did not reduce");
  for (auto _ : state) {
    if (ReduceStep(term).outcome != StepOutcome::NoStep) state.SkipWithError("a step was made");
  }
}

// Reduction steps until the store is full or the term normal: the doubling
// chain to its normal form (166 steps, ending with 997 nodes in use), and
// SII(SII), which grows by three nodes each round until the store is full.
void ReduceUntilDone(benchmark::State& state, bool sii) {
  FreshEngine();
  const std::string text = sii ? "SII(SII)" : DoublingChain(kLargestDoubling);
  StepTimer timer(state);
  std::size_t steps = 0;
  for (auto _ : state) {
    TermStoreScope scope;
    steps = timer.Run(ReadText(text), ReduceStep);
  }
  state.counters["steps"] = static_cast<double>(steps);
}

// "lx." + body: the body written by `body` for n atoms.
using BodyText = std::string (*)(std::size_t n, char atom);

// The largest n whose lambda lx.M (M of n atoms x) the basis translates
// completely without running out of nodes.
std::size_t LargestTranslatable(StepOperation step, BodyText body) {
  for (std::size_t n = kLargestChain; n > 1; --n) {
    TermStoreScope scope;
    TermNode* term = ReadText("lx." + body(n, 'x'), true);
    StepResult last;
    while ((last = step(term)).Made()) {
    }
    if (term != nullptr && last.outcome == StepOutcome::NoStep) return n;
  }
  return 1;
}

StepOperation BasisOf(int basis) { return basis == 0 ? AbstractStepIKS : AbstractStepIBCS; }
BodyText BodyOf(int shape) { return shape == 0 ? LeftChain : RightChain; }

// The whole translation of the largest lx.(x...x) that fits, per step.
void TranslateLargest(benchmark::State& state, int basis, int shape) {
  FreshEngine();
  const StepOperation step = BasisOf(basis);
  const BodyText body = BodyOf(shape);
  const std::size_t n = LargestTranslatable(step, body);
  const std::string text = "lx." + body(n, 'x');
  StepTimer timer(state);
  std::size_t steps = 0;
  for (auto _ : state) {
    TermStoreScope scope;
    steps = timer.Run(ReadText(text, true), step);
  }
  state.counters["atoms"] = static_cast<double>(n);
  state.counters["steps"] = static_cast<double>(steps);
}

// One step on the largest lambda: lx. over 497 atoms y, which the K rule
// takes in one step after a walk of the whole term.
void AbstractOnceLargest(benchmark::State& state, int basis) {
  FreshEngine();
  const StepOperation step = BasisOf(basis);
  const std::string text = "lx." + LeftChain(kLargestChain - 2, 'y');
  StepTimer timer(state);
  for (auto _ : state) {
    TermStoreScope scope;
    if (timer.Run(ReadText(text, true), step) != 1) state.SkipWithError("the lambda took more than one step");
  }
}

void CompareLargest(benchmark::State& state, int shape) {
  FreshEngine();
  const std::string text = shape == 0 ? LeftChain(kLargestPair) : RightChain(kLargestPair);
  const TermNode* a = ReadText(text);
  const TermNode* b = ReadText(text);
  for (auto _ : state) {
    const bool equal = TermsEqual(a, b);
    if (!equal) state.SkipWithError("two readings of one text differ");
    benchmark::DoNotOptimize(equal);
  }
}

// Writing stops once the text is past the limit: a large term, shared or not,
// costs about as much as a line.
void WriteLargest(benchmark::State& state, int shape) {
  FreshEngine();
  TermNode* term = nullptr;
  if (shape < 2) {
    term = ReadText(LargestText(shape));
  } else {
    term = ReadText(DoublingChain(kLargestDoubling));
    RunSteps(term, ReduceStep);
  }
  Line line{};
  for (auto _ : state) benchmark::DoNotOptimize(WriteLine(term, line).data());
}

// The shapes of the largest terms, and of the tasks the diagnosis steps.
constexpr int kLeft = 0, kRight = 1, kShared = 2, kNoEnd = 3, kHalf = 4, kLambda = 5;
constexpr int kIks = 0, kIbcs = 1;
// --- The diagnosis of an answer --------------------------------------------------

StepKind KindOf(const StudyCase& c) {
  if (c.step == AbstractStepIKS) return StepKind::AbstractionIKS;
  return c.step == AbstractStepIBCS ? StepKind::AbstractionIBCS : StepKind::Reduction;
}

// Each study exercise answered at its first step with its last term: several
// steps at once, found after the copy of the task has been stepped to its end.
void DiagnoseStudyAnswer(benchmark::State& state) {
  const StudyCase& c = CaseOf(state);
  FreshEngine();
  TermNode* before = ReadText(c.exercise.text, c.lambda);
  TermNode* expected = ReadText(c.exercise.text, c.lambda);
  c.step(expected);
  const TermNode* answer = ReadText(c.exercise.last);
  for (auto _ : state) {
    const Diagnosis d = Diagnose(KindOf(c), before, expected, answer);
    if (d.mistake != Mistake::SeveralSteps) state.SkipWithError("the answer was not several steps");
  }
  state.SetLabel(std::string(c.exercise.text));
}

// "x(x(...(x(Iy))...))" with n atoms x: 2n + 3 nodes, its redex at the bottom.
std::string DeepRedex(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "x(";
  return text + "Iy" + std::string(n, ')');
}

// A task, the term its step gives and an answer that leave the store full or
// nearly so, diagnosed as a reduction and as an abstraction step: the
// doubling chain's shared normal form (997 nodes, answered with its own
// argument part), two 497-node readings of "Kyx...x" and of a redex 247
// levels deep (answered "yx"); and tasks whose copies the store has room to
// step: the doubling chain of 80 levels (two readings of 321 nodes), the
// lambda lx.xx...x of 150 atoms (two of 301 nodes), both answered "yx", and
// the growing SII(SII), answered "SII(SII)z", stepped to the step limit for
// the task and for the answer.
void DiagnoseLargest(benchmark::State& state, int shape, StepKind kind) {
  FreshEngine();
  TermNode* before = nullptr;
  TermNode* expected = nullptr;
  const TermNode* answer = nullptr;
  if (shape == kShared) {
    before = ReadText(DoublingChain(kLargestDoubling));
    RunSteps(before, ReduceStep);
    expected = before;
    answer = before->argumentPart;
  } else {
    const std::string text = shape == kLeft     ? "Ky" + LeftChain(247)
                             : shape == kRight  ? DeepRedex(247)
                             : shape == kHalf   ? DoublingChain(80)
                             : shape == kLambda ? "lx." + LeftChain(150)
                                                : std::string("SII(SII)");
    before = ReadText(text);
    expected = ReadText(text);
    if (shape == kLambda)
      AbstractStepIKS(expected);
    else
      ReduceStep(expected);
    answer = ReadText(shape == kNoEnd ? "SII(SII)z" : "yx");
  }
  if (answer == nullptr) state.SkipWithError("the answer does not fit");
  for (auto _ : state) benchmark::DoNotOptimize(Diagnose(kind, before, expected, answer).mistake);
  state.counters["free"] = FreeNodeCount();
}

// A self-copying combinator, Y f = f(f(Yf)), whose task Yx grows at every
// step the diagnosis takes of its copies: answered "q", "x(Yx)" and
// "x(x(x(Yx)))"; with `table`, after 55 more definitions, one for every
// other name, so that the combinator lookup is tried over a full table.
void DiagnoseSelfCopying(benchmark::State& state, bool table) {
  FreshEngine();
  auto define = [](std::string text) {
    std::uint16_t pos = 0;
    return DefineCombinator(text, pos);
  };
  if (table) {
    for (char name : std::string_view("ADEFGHJLMNOPQRTUVXYZabcdefghijkmnopqrstuvwxyz0123456789"))
      if (name != 'Y') define(std::string(1, name) + "xy=yx");
  }
  if (!define("Yf=f(f(Yf))")) state.SkipWithError("Y is not defined");
  TermNode* before = ReadText("Yx");
  TermNode* expected = ReadText("Yx");
  ReduceStep(expected);
  const std::array<const TermNode*, 3> answers = {ReadText("q"), ReadText("x(Yx)"), ReadText("x(x(x(Yx)))")};
  const TermNode* answer = answers.at(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Diagnose(StepKind::Reduction, before, expected, answer).mistake);
  state.SetLabel(MistakeName(Diagnose(StepKind::Reduction, before, expected, answer).mistake).data());
}

BENCHMARK(DiagnoseStudyAnswer)->Apply(EveryStudyCase);
BENCHMARK_CAPTURE(DiagnoseSelfCopying, standard, false)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseSelfCopying, full_table, true)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(ReadLargest, left, kLeft);
BENCHMARK_CAPTURE(ReadLargest, right, kRight);
BENCHMARK_CAPTURE(SearchLargestNormalForm, left, kLeft);
BENCHMARK_CAPTURE(SearchLargestNormalForm, right, kRight);
BENCHMARK(SearchSharedNormalForm);
BENCHMARK_CAPTURE(ReduceUntilDone, doubling, false)->UseManualTime();
BENCHMARK_CAPTURE(ReduceUntilDone, sii, true)->UseManualTime();
BENCHMARK_CAPTURE(TranslateLargest, iks_left, kIks, kLeft)->UseManualTime();
BENCHMARK_CAPTURE(TranslateLargest, iks_right, kIks, kRight)->UseManualTime();
BENCHMARK_CAPTURE(TranslateLargest, ibcs_left, kIbcs, kLeft)->UseManualTime();
BENCHMARK_CAPTURE(TranslateLargest, ibcs_right, kIbcs, kRight)->UseManualTime();
BENCHMARK_CAPTURE(AbstractOnceLargest, iks, kIks)->UseManualTime();
BENCHMARK_CAPTURE(AbstractOnceLargest, ibcs, kIbcs)->UseManualTime();
BENCHMARK_CAPTURE(CompareLargest, left, kLeft);
BENCHMARK_CAPTURE(CompareLargest, right, kRight);
BENCHMARK_CAPTURE(WriteLargest, left, kLeft);
BENCHMARK_CAPTURE(WriteLargest, right, kRight);
BENCHMARK_CAPTURE(WriteLargest, shared, kShared);
BENCHMARK_CAPTURE(DiagnoseLargest, shared, kShared, StepKind::Reduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, shared_iks, kShared, StepKind::AbstractionIKS)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, left, kLeft, StepKind::Reduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, left_ibcs, kLeft, StepKind::AbstractionIBCS)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, deep, kRight, StepKind::Reduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, no_end, kNoEnd, StepKind::Reduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, doubling_80, kHalf, StepKind::Reduction)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, lambda_iks, kLambda, StepKind::AbstractionIKS)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DiagnoseLargest, lambda_ibcs, kLambda, StepKind::AbstractionIBCS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cltutor::bench

BENCHMARK_MAIN();
