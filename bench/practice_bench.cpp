// The student model: a student's state rebuilt from 10,000 answers, as the
// practice does at its start, and one answer observed with the next
// exercise chosen, as after every answer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "practice_model/next_exercise.h"
#include "practice_model/simulated_practice.h"
#include "practice_model/student_model.h"

namespace cltutor::practice::bench {
namespace {

constexpr std::size_t kLogLines = 10'000;

// The answers of simulated students in sessions of the practice, one with a
// bug and one at random in turn, until there are 10,000.
std::vector<ObservedAnswer> TenThousandAnswers() {
  std::vector<ObservedAnswer> answers;
  const testing::Bug bug{{PracticeKind::Step, PracticeKind::Reduce}, "other-redex", 0.33, 1.0};
  for (std::uint64_t seed = 1; answers.size() < kLogLines; ++seed) {
    const testing::Student student = seed % 2 ? testing::WithBug(bug) : testing::AtRandom();
    const testing::PracticeRun run = testing::RunPractice(student, 70, seed);
    for (const std::vector<ObservedAnswer>& exercise : run.answers)
      answers.insert(answers.end(), exercise.begin(), exercise.end());
  }
  answers.resize(kLogLines);
  return answers;
}

void BuildFromTenThousandAnswers(benchmark::State& state) {
  const std::vector<ObservedAnswer> answers = TenThousandAnswers();
  for (auto _ : state) {
    StudentState built = BuildState(answers);
    benchmark::DoNotOptimize(built);
  }
  state.counters["answers"] = static_cast<double>(answers.size());
}
BENCHMARK(BuildFromTenThousandAnswers)->Unit(benchmark::kMillisecond);

void ObserveAndChoose(benchmark::State& state) {
  const std::vector<ObservedAnswer> answers = TenThousandAnswers();
  const StudentState built = BuildState(answers);
  std::size_t i = 0;
  StudentState current = built;
  for (auto _ : state) {
    Observe(current, answers[i++ % answers.size()]);
    FinishExercise(current);
    benchmark::DoNotOptimize(ChooseNext(current, 0));
  }
}
BENCHMARK(ObserveAndChoose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cltutor::practice::bench

BENCHMARK_MAIN();
