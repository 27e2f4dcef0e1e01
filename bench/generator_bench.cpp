// The exercise generator: one exercise of each kind and level, drawn,
// verified and measured, from a new seed in every iteration; and the same
// aimed at a category. The CPU time per iteration is the time of one
// exercise.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "generator/exercise_generator.h"
#include "generator/exercise_random.h"
#include "terms/term_model.h"

namespace cltutor::bench {
namespace {

// The two ranges come from ArgsProduct below: the first is cast to a kind, the second is the
// level. The library may call this function several times to settle the number of iterations, and
// n starts at 0 each time, so every run draws the same sequence of seeds from its start.
void GenerateOne(benchmark::State& state) {
  const auto kind = static_cast<ExerciseKind>(state.range(0));
  const auto level = static_cast<std::uint16_t>(state.range(1));
  // The setup stands before the loop, so its time isn't counted.
  ResetEngine();
  InitCombinators();
  std::uint64_t n = 0;
  std::uint64_t draws = 0;
  for (auto _ : state) {
    const ExerciseOutcome o = GenerateExercise(
        {.kind = kind, .level = level, .target = std::nullopt, .seed = DerivedSeed(2027, n++), .combinator = 0});
    // Only a running sum inside the timed loop; kAvgIterations divides it afterwards, so 3000
    // draws over 1000 iterations are shown as 3.
    draws += o.draws;
    benchmark::DoNotOptimize(o.exercise);
  }
  state.counters["draws"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
  state.SetLabel(std::string(ExerciseKindName(kind)));
}

// Kind, level and target arrive as captured arguments instead of ranges. The seeds derive from 7,
// not 2027, and again start at n = 0.
void GenerateAimed(benchmark::State& state, ExerciseKind kind, std::uint16_t level, Mistake target) {
  ResetEngine();
  InitCombinators();
  std::uint64_t n = 0;
  for (auto _ : state) {
    const ExerciseOutcome o =
        GenerateExercise({.kind = kind, .level = level, .target = target, .seed = DerivedSeed(7, n++), .combinator = 0});
    benchmark::DoNotOptimize(o.exercise);
  }
}

// Five kinds by five levels give 25 runs. The kinds are bare numbers, so reordering ExerciseKind
// changes what a run measures; the label set in GenerateOne shows which kind it was.
BENCHMARK(GenerateOne)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}})->Unit(benchmark::kMicrosecond);
// The second argument only names the run, as in GenerateAimed/step_other_redex; those after it are
// passed on behind state.
BENCHMARK_CAPTURE(GenerateAimed, step_other_redex, ExerciseKind::Step, 4, Mistake::OtherRedex)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, reduce_shared_copy, ExerciseKind::Reduce, 3, Mistake::SharedCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, ibcs_wrong_rule, ExerciseKind::Ibcs, 4, Mistake::WrongRule)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, step_behaves_like, ExerciseKind::Step, 4, Mistake::BehavesLike)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, reduce_behaves_like, ExerciseKind::Reduce, 4, Mistake::BehavesLike)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, iks_renamed, ExerciseKind::Iks, 3, Mistake::Renamed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, iks_behaves_like, ExerciseKind::Iks, 5, Mistake::BehavesLike)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, iks_reduced, ExerciseKind::Iks, 3, Mistake::Reduced)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, iks_lost_lambda, ExerciseKind::Iks, 3, Mistake::LostLambda)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, iks_k_rule_missed, ExerciseKind::Iks, 3, Mistake::KRuleMissed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, ibcs_behaves_like, ExerciseKind::Ibcs, 5, Mistake::BehavesLike)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, ibcs_reduced, ExerciseKind::Ibcs, 4, Mistake::Reduced)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GenerateAimed, ibcs_lost_lambda, ExerciseKind::Ibcs, 4, Mistake::LostLambda)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cltutor::bench
