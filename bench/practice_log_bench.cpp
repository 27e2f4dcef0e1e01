// The practice's start: one student's state rebuilt from the answer log,
// the lines read, mapped and observed, from a log that holds 10,000 lines
// of the student among 10,000 of others.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_record.h"
#include "practice_model/simulated_practice.h"
#include "practice_model/student_model.h"
#include "practice_log/practice_history.h"

namespace cltutor::practice::bench {
namespace {

// A lower bound for Ann's lines alone. WriteLog tests it before each exercise and then writes that
// exercise whole: with 9,998 lines written and three answers to come, the log ends at 10,001.
constexpr std::size_t kStudentLines = 10'000;

// The parameter doesn't hide the namespace of the same name, since lookup before :: ignores
// variables. The last return serves values outside the enumerators.
const char* VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return verdict::kRight;
    case Verdict::Wrong: return verdict::kWrong;
    case Verdict::Unreadable: return verdict::kUnreadable;
    case Verdict::Program: return verdict::kProgram;
  }
  return verdict::kWrong;
}

// A log of simulated students' practice: "Ann" with a bug, and as many
// lines of "Bob", who answers at random, between hers.
std::string WriteLog() {
  const std::string path = (std::filesystem::temp_directory_path() / "cltutor-practice-log.jsonl").string();
  std::ofstream log(path, std::ios::binary | std::ios::trunc);
  const testing::Bug bug{{PracticeKind::Step, PracticeKind::Reduce}, "other-redex", 0.33, 1.0};
  std::size_t written = 0;
  int item = 0;
  for (std::uint64_t seed = 1; written < kStudentLines; ++seed) {
    const testing::PracticeRun ann = testing::RunPractice(testing::WithBug(bug), 70, seed);
    const testing::PracticeRun bob = testing::RunPractice(testing::AtRandom(), 70, seed);
    for (std::size_t e = 0; e < ann.answers.size() && written < kStudentLines; ++e) {
      // Raised once per exercise and not reset for a new seed, so all answers to one exercise,
      // from both students, share a number.
      ++item;
      for (const std::size_t who : {0u, 1u}) {
        // The runs may differ in length. If Ann has 12 exercises and Bob 10, his last one, index
        // 9, is written again for e = 10 and 11. Bob's run must not be empty, because size() - 1
        // would wrap round.
        const auto& answers = who == 0 ? ann.answers[e] : bob.answers[std::min(e, bob.answers.size() - 1)];
        for (const ObservedAnswer& answer : answers) {
          AnswerRecord record{.time = "2027-01-02T20:50:02.123Z", .run = "0123456789abcdef",
                              .name = who == 0 ? "Ann" : "Bob", .lang = "en", .topic = "practice",
                              .mode = "yourself", .exercise = "S(KS)Kxyz", .combinator = "",
                              .attempt = answer.attempt, .answer = "Kxz(yz)",
                              .verdict = VerdictWord(answer.verdict), .category = answer.category,
                              .explanation = "", .hints = answer.hints, .points = 5, .ms = 4000,
                              .kind = std::string(RowOf(answer.kind).word), .level = answer.level,
                              .target = answer.target, .item = item};
          log << AnswerLine(record);
          if (who == 0) ++written;
        }
      }
    }
  }
  // The stream is closed as the function ends, so the caller finds the whole log on disk.
  return path;
}

// Writing the log is not timed. Each iteration opens the path anew, so the file may be removed
// only after the loop.
void StateFromTenThousandLogLines(benchmark::State& state) {
  const std::string path = WriteLog();
  std::size_t answers = 0;
  for (auto _ : state) {
    const std::vector<ObservedAnswer> history = StudentHistory(path, "Ann");
    StudentState built = BuildState(history);
    // Kept outside the loop because history is gone when the iteration ends.
    answers = history.size();
    benchmark::DoNotOptimize(built);
  }
  state.counters["answers"] = static_cast<double>(answers);
  std::filesystem::remove(path);
}
BENCHMARK(StateFromTenThousandLogLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cltutor::practice::bench

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
