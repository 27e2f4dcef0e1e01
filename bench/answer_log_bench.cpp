// The answer log at the size of a large lab: 1,000 students × 1,000
// answers written by the tutor's own writer (one locked append a line) into
// a log in a scratch directory, then the class report of it (the summary,
// the CSV and the HTML page) in a process of its own, whose peak memory is
// its own; and one student's 10,000 records read as the practice topic's
// model of the student reads them.
//
//   bench_answer_log [STUDENTS [ANSWERS]] [--keep DIR]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_log_reader.h"
#include "answer_log/answer_log_writer.h"
#include "report/report_outputs.h"
#include "report/report_reading.h"

namespace {

using namespace cltutor;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 6> kTopics = {"parentheses", "step", "reduction", "iks", "ibcs", "combinators"};
constexpr std::array<const char*, 8> kCategories = {"no-step", "lookalike", "parentheses", "several-steps",
                                                    "other-redex", "wrong-rule", "not-equal", "unreadable"};

// A student's answers: the exercises of the topics in turn, a wrong answer
// first at times (the weaker students more often), sometimes the program's.
std::vector<AnswerRecord> StudentAnswers(int student, int answers, unsigned& seed) {
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  std::vector<AnswerRecord> records;
  const std::string name = "student" + std::to_string(student);
  const std::string run = [&] {
    char id[17];
    std::snprintf(id, sizeof id, "%016x", student * 2654435761u);
    return std::string(id);
  }();
  const unsigned weakness = 10 + static_cast<unsigned>(student % 50);  // percent wrong
  int attempt = 1;
  int exercise = 0;
  for (int i = 0; i < answers; ++i) {
    const bool wrong = next() % 100 < weakness && attempt < 3;
    const char* topic = kTopics[static_cast<std::size_t>(i / 100) % kTopics.size()];
    AnswerRecord r{.time = "2027-01-02T09:" + std::to_string(10 + i / 60 % 50) + ":" +
                           std::to_string(10 + i % 50) + ".123Z",
                   .run = run, .name = name, .lang = student % 3 == 0 ? "ru" : "en", .topic = topic,
                   .mode = "yourself", .exercise = "S(K" + std::to_string(exercise % 40) + ")Kxyz",
                   .combinator = std::string(topic) == "step" ? "S" : "", .attempt = attempt,
                   .answer = wrong ? "KS(Kx)xyz" + std::to_string(next() % 7) : "KSx(Kx)yz",
                   .verdict = wrong ? "wrong" : "right",
                   .category = wrong ? kCategories[next() % kCategories.size()] : "",
                   .explanation = wrong ? "Rule of S: arguments reordered" : "", .hints = attempt - 1,
                   .points = wrong ? 0 : (attempt == 1 ? 5 : 3), .ms = static_cast<std::int64_t>(next() % 30000)};
    records.push_back(std::move(r));
    if (wrong) {
      ++attempt;
    } else {
      attempt = 1;
      ++exercise;
    }
  }
  return records;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  int students = 1000, answers = 1000;
  std::string keep;
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keep" && i + 1 < argc) keep = argv[++i];
    else numbers.push_back(a);
  }
  if (!numbers.empty()) students = std::atoi(numbers[0].c_str());
  if (numbers.size() > 1) answers = std::atoi(numbers[1].c_str());

  std::string directory = keep;
  if (directory.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cltutor-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    directory = pattern;
  }
  std::filesystem::create_directories(directory);
  const std::string log = (std::filesystem::path(directory) / kAnswerLogFile).string();
  std::filesystem::remove(log);

  // The appends, each timed as the tutor pays for it: the line made and written.
  std::vector<double> appendUs;
  appendUs.reserve(static_cast<std::size_t>(students) * static_cast<std::size_t>(answers));
  unsigned seed = 1;
  {
    AnswerLogWriter writer(log);
    if (!writer.Usable()) {
      std::fprintf(stderr, "%s\n", writer.Failure().c_str());
      return 1;
    }
    // Students answer in turn, as a lab does: their lines interleave.
    std::vector<std::vector<AnswerRecord>> all;
    for (int s = 0; s < students; ++s) all.push_back(StudentAnswers(s, answers, seed));
    for (int i = 0; i < answers; ++i)
      for (int s = 0; s < students; ++s) {
        const auto start = Clock::now();
        if (!writer.Append(AnswerLine(all[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]))) return 1;
        appendUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
  }
  std::sort(appendUs.begin(), appendUs.end());
  double sum = 0;
  for (const double us : appendUs) sum += us;
  const auto at = [&](double q) { return appendUs[static_cast<std::size_t>(q * static_cast<double>(appendUs.size() - 1))]; };
  std::printf("log: %zu lines, %.0f MB\n", appendUs.size(),
              static_cast<double>(std::filesystem::file_size(log)) / 1e6);
  std::printf("append: mean %.1f us, median %.1f us, 99.9%% %.1f us, worst %.1f us\n",
              sum / static_cast<double>(appendUs.size()), at(0.5), at(0.999), appendUs.back());

  // One student's records, as a model of the student reads them: a log of
  // 10,000 lines of that student.
  {
    const std::string own = (std::filesystem::path(directory) / "one-student.jsonl").string();
    {
      AnswerLogWriter writer(own);
      for (const AnswerRecord& record : StudentAnswers(7, 10000, seed)) writer.Append(AnswerLine(record));
    }
    const auto start = Clock::now();
    const std::vector<AnswerRecord> records = ReadStudentAnswers(own, "student7");
    std::printf("one student: %zu records read in %.1f ms\n", records.size(), Seconds(Clock::now() - start) * 1000);
  }
  std::fflush(stdout);
  // The report in a child, so that its peak resident size is its own.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const auto start = Clock::now();
    const ReportData data = ReadReport({log}, {});
    const std::string summary = SummaryText(data, false);
    const std::string csv = ReportCsv(data);
    const std::string html = ReportHtml(data, false);
    const double seconds = Seconds(Clock::now() - start);
    std::printf("report: %.2f s for %zu records (summary %zu, CSV %zu, HTML %zu bytes)\n", seconds,
                data.reading.records, summary.size(), csv.size(), html.size());
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  std::printf("report: peak resident %.0f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (keep.empty()) std::filesystem::remove_all(directory);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
