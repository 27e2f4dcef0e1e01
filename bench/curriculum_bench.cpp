// The whole tutor on a lean scripted console, topic by topic: every topic
// worked with right answers in DoItYourself and shown in Automatic, each
// visit a run of the tutor from the first introduction page to the journal.
// Reported: the CPU time of a run, the CPU time per key handled (us_per_key),
// the keys, and the pauses the run asked for, which the virtual clock answers
// at once, so that no pause is in the CPU time.
//
// The keys of a visit are found once, by a run whose responder reads the
// screen where answers depend on it (the reduction-step topic draws its
// exercises at random, from the clock's seed), and then replayed exactly.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "bench_console.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/study_exercises.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/mode_menu.h"
#include "topics/topic_table.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "exercise_file/step_exercises.h"
#include "topics/terms_study/study_kinds.h"

namespace cltutor::bench {
namespace {

using enum ExerciseMode;

// --- The working directory ---------------------------------------------------

// A temporary directory with the shipped cmb.txt, current while it lives.
class WorkingFiles {
 public:
  WorkingFiles() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cltutor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    std::filesystem::copy_file(std::filesystem::path(CLTUTOR_SOURCE_DIR) / "data" / "cmb.txt",
                               path_ / "cmb.txt");
    std::filesystem::current_path(path_);
  }
  ~WorkingFiles() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  WorkingFiles(const WorkingFiles&) = delete;
  WorkingFiles& operator=(const WorkingFiles&) = delete;

  // An empty journal, as on the first run.
  static void EmptyJournal() { std::ofstream("lab.txt", std::ios::binary | std::ios::trunc); }
  static std::string Journal() {
    std::ifstream in("lab.txt", std::ios::binary);
    std::string line;
    std::getline(in, line, '\r');
    return line;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// --- Keys of the visits ---------------------------------------------------------

std::string Repeated(std::string_view keys, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += keys;
  return out;
}

// The first pass in English with a name, the topic, and the mode.
std::string ToTopic(std::uint16_t topic, ExerciseMode mode) {
  std::string keys = "{Enter}{Enter}{Down}{Enter}Ann{Enter}" + Repeated("{Down}", topic) + "{Enter}";
  const ModeMenu modes = TopicRowOf(topic).modeMenu;
  if (!modes.empty()) keys += Repeated("{Down}", ModeItemIndex(modes, mode)) + "{Enter}";
  return keys;
}

std::string Typed(std::string_view text) { return std::string(text) + "{Enter}"; }

// The term after each step, in lambda form, as a student types them.
std::vector<std::string> StepLines(TermNode* term, StepOperation step) {
  std::vector<std::string> lines;
  while (step(term).Made()) {
    FixedText<kWriteLimit> text;
    FillText(text, ' ');
    std::uint16_t pos = 0;
    WriteLambdaTerm(term, pos, text);
    lines.emplace_back(text.data(), pos);
  }
  return lines;
}

std::string ParenthesisKeys(ExerciseMode mode) {
  if (mode == Automatic) return "{Enter}";
  std::string keys = "{Enter}";
  for (const ParenthesisExercise& e : FirstSet) keys += Typed(TextOf(e.FullForm));
  keys += "Y{Enter}";
  for (const ParenthesisExercise& e : PrizeSet) keys += Typed(TextOf(e.FullForm));
  return keys;
}

// Every exercise of the list in turn; DoItYourself types each step's term.
std::string TermsStudyKeys(std::uint16_t kind, ExerciseMode mode) {
  const terms_study::StudyPlan& plan = terms_study::kStudyPlans.at(kind - 1u);
  const std::span<const testing::StudyExercise> exercises = testing::ExercisesOfKind(kind);
  std::string keys;
  for (std::size_t i = 0; i < exercises.size(); ++i) {
    keys += (i == 0 ? "" : "{Down}") + std::string("{Enter}");
    if (mode == DoItYourself) {
      ResetEngine();
      InitCombinators();
      const TermReading reading =
          plan.exercisesAreLambdas ? ReadLambdaTerm(exercises[i].text) : ReadTerm(exercises[i].text);
      for (const std::string& line : StepLines(reading.term, plan.step)) keys += Typed(line);
    }
    keys += "x";
  }
  return keys + "{Esc}";
}

// Three new combinators, each with an expression reduced by them.
struct CombinatorTurn {
  std::string_view definition;
  std::string_view expression;
};
constexpr std::array<CombinatorTurn, 3> kCombinatorTurns = {{
    {"G xyz = xz(yz)", "G(KG)Kxyz"},
    {"H xy = yx", "H(Hab)(Hcd)"},
    {"J xyz = x(yz)", "JJJxyzu"},
}};

std::string CombinatorStudyKeys(ExerciseMode mode) {
  ResetEngine();
  InitCombinators();
  std::string keys;
  for (std::size_t i = 0; i < kCombinatorTurns.size(); ++i) {
    const CombinatorTurn& turn = kCombinatorTurns[i];
    // The first definition is typed over the pattern the field starts with.
    keys += (i == 0 ? "{Home}" + Repeated("{Del}", 14) : "") + Typed(turn.definition);
    keys += Typed(turn.expression);
    std::string compact = WithoutBlanks(turn.definition);
    ReadDefinition(compact);
    if (mode == DoItYourself) {
      const TermReading reading = ReadTerm(turn.expression);
      for (const std::string& line : StepLines(reading.term, ReduceStep)) keys += Typed(line);
    }
    keys += "{Enter}";  // ends the wait; a character would go on to the next input
  }
  return keys + "n{Enter}";
}

// --- Responders -------------------------------------------------------------------

bool IntroductionShown(const ScreenImage& screen) {
  static const std::string title = Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА "));
  return FrameText(screen, 30, 7, 19) == title;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Once a visit's script is used up: Enter at every wait (the program's
// answers, the grade) until the introduction is back, where Esc ends the
// lesson. A visit that never gets there ends after a bounded number of keys.
class VisitResponder {
 public:
  std::string operator()(const BenchConsole& console) {
    if (++keys_ > kMostKeys) return "";
    if (const std::string answer = Answer(console); !answer.empty()) return answer;
    return IntroductionShown(console.Screen()) ? "{Esc}" : "{Enter}";
  }

 protected:
  // A key script for a screen that asks for an answer, or nothing.
  virtual std::string Answer(const BenchConsole&) { return {}; }

 private:
  static constexpr int kMostKeys = 200;
  int keys_ = 0;
};

// The reduction-step topic: at the answer field of a row, the reduct of the
// redex written left of it, from the exercise file.
class StepTopicResponder : public VisitResponder {
 public:
  StepTopicResponder() {
    for (const CombinatorExercises& entry : ReadStepExercises().Combinators)
      for (const StepExercise& e : entry.Exercises)
        reducts_[std::string(TextOf(e.Redex))] = std::string(TextOf(e.Reduct));
  }

 protected:
  std::string Answer(const BenchConsole& console) override {
    constexpr int kFieldColumn = 23, kRedexColumn = 9;
    const CursorState cursor = console.Cursor();
    if (!cursor.visible || cursor.column != kFieldColumn) return {};
    const auto found = reducts_.find(Trimmed(FrameText(console.Screen(), kRedexColumn, cursor.row, 14)));
    return found == reducts_.end() ? "" : Typed(found->second);
  }

 private:
  std::map<std::string, std::string> reducts_;
};

// --- Visits -------------------------------------------------------------------------

struct Visit {
  std::string name;
  std::vector<KeyPress> keys;  // from the first page to the last key of the lesson
  std::string journal;         // the journal's line after the visit
};

Visit FindVisit(std::string name, std::uint16_t topic, ExerciseMode mode) {
  std::string keys = ToTopic(topic, mode);
  std::shared_ptr<VisitResponder> responder = std::make_shared<VisitResponder>();
  if (topic == 0) keys += ParenthesisKeys(mode);
  if (topic == 1) responder = std::make_shared<StepTopicResponder>();
  if (topic >= 2 && topic <= 4) keys += TermsStudyKeys(static_cast<std::uint16_t>(topic - 1), mode);
  if (topic == 5) keys += CombinatorStudyKeys(mode);
  WorkingFiles::EmptyJournal();
  BenchConsole console(keys, [responder](const BenchConsole& c) { return (*responder)(c); });
  try {
    RunTutor(console);
  } catch (const KeyScriptExhausted&) {
    return {std::move(name), {}, "the visit did not come back to the introduction"};
  }
  return {std::move(name), console.Keys(), WorkingFiles::Journal()};
}

// DoItYourself with right answers, then Automatic; the reduction-step topic
// has no modes.
std::vector<Visit> FindVisits() {
  std::vector<Visit> visits;
  const char* names[] = {"parenthesis", "step", "reduction", "iks", "ibcs", "combinators"};
  for (std::uint16_t topic = 0; topic < 6; ++topic) {
    visits.push_back(FindVisit(std::string(names[topic]) + (topic == 1 ? "" : "/diy"), topic, DoItYourself));
    if (topic != 1) visits.push_back(FindVisit(std::string(names[topic]) + "/auto", topic, Automatic));
  }
  return visits;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct RunFigures {
  std::size_t keys = 0;
  std::uint64_t pauseMs = 0;
};

// One replay of a visit, which uses every key it found.
RunFigures Replay(const Visit& visit) {
  WorkingFiles::EmptyJournal();
  BenchConsole console(visit.keys);
  RunTutor(console);
  return {console.KeysRead(), console.PauseMs()};
}

void SetFigures(benchmark::State& state, double cpuSeconds, const RunFigures& figures) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["keys"] = static_cast<double>(figures.keys);
  state.counters["pause_ms"] = static_cast<double>(figures.pauseMs);
  state.counters["us_per_key"] = cpuSeconds / runs / static_cast<double>(figures.keys) * 1e6;
}

void RunVisit(benchmark::State& state, const Visit& visit) {
  state.SetLabel(visit.journal);
  if (visit.keys.empty()) {
    state.SkipWithError(visit.journal.c_str());
    return;
  }
  RunFigures figures;
  const double start = ProcessCpuSeconds();
  for (auto _ : state) figures = Replay(visit);
  SetFigures(state, ProcessCpuSeconds() - start, figures);
}

// Every visit one after the other: the curriculum in all.
void RunCurriculum(benchmark::State& state, const std::vector<Visit>& visits) {
  RunFigures all;
  const double start = ProcessCpuSeconds();
  for (auto _ : state) {
    all = {};
    for (const Visit& visit : visits) {
      const RunFigures figures = Replay(visit);
      all.keys += figures.keys;
      all.pauseMs += figures.pauseMs;
    }
  }
  SetFigures(state, ProcessCpuSeconds() - start, all);
}

}  // namespace
}  // namespace cltutor::bench

int main(int argc, char** argv) {
  using namespace cltutor::bench;
  benchmark::Initialize(&argc, argv);
  WorkingFiles files;
  const std::vector<Visit> visits = FindVisits();
  for (const Visit& visit : visits)
    benchmark::RegisterBenchmark(("Visit/" + visit.name).c_str(),
                                 [&visit](benchmark::State& state) { RunVisit(state, visit); })
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Curriculum", [&visits](benchmark::State& state) {
    RunCurriculum(state, visits);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
