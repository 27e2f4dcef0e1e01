// The answer log as the whole tutor writes it: every topic, in each of its
// modes, writes one line for every answer judged and every answer the
// program gives, with every field; --no-log writes none; a log that cannot
// be written lets the lesson finish, the journal row land and the notice
// show once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_log_reader.h"
#include "files/file_faults.h"
#include "screen/scripted_console.h"
#include "support/scratch_directory.h"
#include "support/study_topics.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/step/step_topic.h"
#include "topics/terms_study/terms_study_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::PickTopic;
using testing::WriteFileBytes;

const std::string kToTopicMenu = "{Enter}{Enter}{Down}{Enter}Ann{Enter}";
const std::string kAutomatic = "{Enter}";
const std::string kGuided = "{Down}{Enter}";
const std::string kYourself = "{Down}{Down}{Enter}";

std::string Answer(std::string_view text) { return std::string(text) + "{Enter}"; }

// The fields of a line that do not change from run to run.
struct Line {
  std::string topic, mode, exercise, combinator;
  int attempt;
  std::string answer, verdict, category, explanation;
  int hints, points;
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& l, std::ostream* os) {
  *os << "{\"" << l.topic << "\", \"" << l.mode << "\", \"" << l.exercise << "\", \"" << l.combinator
      << "\", " << l.attempt << ", \"" << l.answer << "\", \"" << l.verdict << "\", \"" << l.category
      << "\", \"" << l.explanation << "\", " << l.hints << ", " << l.points << "}";
}

struct Visit {
  const char* name;
  std::string keys;  // from the first page to the end of the lesson
  std::vector<Line> lines;
};

void PrintTo(const Visit& v, std::ostream* os) { *os << v.name; }

// Six combinators of five exercises, all K(Ix)y, as the mistake notes' test has it.
std::string TwoRedexFile() {
  std::string file;
  for (char letter : std::string("KSBCWI")) {
    file += std::string(1, letter) + "\r\n";
    for (int i = 0; i < 5; ++i) file += "  K(Ix)y          Ix\r\n";
  }
  return file;
}

std::string Properties(const std::string& mode) {
  std::string keys = kToTopicMenu + PickTopic(CombinatorStudyTopic) + mode + "{Home}";
  for (int i = 0; i < 14; ++i) keys += "{Del}";
  return keys + Answer("D x = xx") + Answer("D(Iy)");
}

const std::vector<Visit> kVisits = {
    {"ParenthesesYourself",
     kToTopicMenu + PickTopic(ParenthesisTopic) + kYourself + "{Enter}" + Answer("SK(KSa)") +
         Answer("SK(KS)а") + "{Esc}{Esc}",
     {
      {"parentheses", "yourself", "SK(KS)a", "", 1, "SK(KSa)", "wrong", "parentheses", "Put KS in parentheses", 0, 0},
      {"parentheses", "yourself", "SK(KS)a", "", 2, "SK(KS)а", "wrong", "lookalike", "Cyrillic а typed for Latin a", 0, 0},
      {"parentheses", "yourself", "SK(KS)a", "", 3, "((SK)(KS))a", "program", "", "", 0, -3}}},
    {"ParenthesesAutomatic",
     kToTopicMenu + PickTopic(ParenthesisTopic) + kAutomatic + "{Enter}{Enter}{Esc}",
     {
      {"parentheses", "automatic", "SK(KS)a", "", 1, "((SK)(KS))a", "program", "", "", 0, 0},
      {"parentheses", "automatic", "S(KS)Kabc", "", 1, "((S(KS))K)abc", "program", "", "", 0, 0},
      {"parentheses", "automatic", "S(BB)S(Ka)b", "", 1, "(((S(BB))S)(Ka))b", "program", "", "", 0, 0},
      {"parentheses", "automatic", "K(KO)a(bO)", "", 1, "((K(KO))a)(bO)", "program", "", "", 0, 0},
      {"parentheses", "automatic", "Da(bc)K", "", 1, "((Da)(bc))K", "program", "", "", 0, 0},
      {"parentheses", "automatic", "KIa(bz)", "", 1, "((KI)a)(bz)", "program", "", "", 0, 0},
      {"parentheses", "automatic", "lxy.xy(KI)", "", 1, "lxy.(xy(KI))", "program", "", "", 0, 0},
      {"parentheses", "automatic", "lxy.xyvu", "", 1, "lx.(ly.((xy)vu))", "program", "", "", 0, 0}}},
    {"Step", kToTopicMenu + PickTopic(StepTopic) + Answer("K(Ix)y") + Answer("(Ix") + Answer("Ix") + "{Esc}{Enter}{Esc}",
     {
      {"step", "automatic", "K(Ix)y", "S", 1, "K(Ix)y", "wrong", "no-step", "No step made: that is the task", 0, 0},
      {"step", "automatic", "K(Ix)y", "S", 2, "(Ix", "unreadable", "unreadable", "", 1, 0},
      {"step", "automatic", "K(Ix)y", "S", 3, "Ix", "right", "", "", 1, 2}}},
    {"ReductionYourself", kToTopicMenu + PickTopic(CompleteReductionTopic) + kYourself + "{Enter}" + Answer("KS(Kx)xyz") +
                              Answer("KS(Kx)xyz") + "{Enter}{Esc}{Esc}", {
      {"reduction", "yourself", "S(KS)Kxyz", "", 1, "KS(Kx)xyz", "wrong", "wrong-rule", "Rule of S gives KSx(Kx)", 0, 0},
      {"reduction", "yourself", "S(KS)Kxyz", "", 2, "KS(Kx)xyz", "wrong", "wrong-rule", "Rule of S gives KSx(Kx)", 1, 0},
      {"reduction", "yourself", "S(KS)Kxyz", "", 3, "KSx(Kx)yz", "program", "", "", 2, -3},
      {"reduction", "yourself", "KSx(Kx)yz", "", 1, "", "wrong", "empty", "", 0, 0}}},
    {"ReductionGuided", kToTopicMenu + PickTopic(CompleteReductionTopic) + kGuided + "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}", {
      {"reduction", "guided", "S(KS)Kxyz", "", 1, "KSx(Kx)yz", "program", "", "", 0, 0},
      {"reduction", "guided", "KSx(Kx)yz", "", 1, "S(Kx)yz", "program", "", "", 0, 0},
      {"reduction", "guided", "S(Kx)yz", "", 1, "Kxz(yz)", "program", "", "", 0, 0},
      {"reduction", "guided", "Kxz(yz)", "", 1, "x(yz)", "program", "", "", 0, 0}}},
    {"IksYourself", kToTopicMenu + PickTopic(IksBasisTopic) + kYourself + "{Enter}" + Answer("K(fx)") + "{Esc}{Esc}", {
      {"iks", "yourself", "lf.(fx)", "", 1, "K(fx)", "wrong", "wrong-rule", "S, not K: f is in the body", 0, 0}}},
    {"IbcsAutomatic", kToTopicMenu + PickTopic(IbcsBasisTopic) + kAutomatic + "{Enter}{Enter}{Esc}{Esc}", {
      {"ibcs", "automatic", "lf.(fx)", "", 1, "C(lf.f)x", "program", "", "", 0, 0},
      {"ibcs", "automatic", "C(lf.f)x", "", 1, "CIx", "program", "", "", 0, 0}}},
    {"CombinatorsYourself", Properties(kYourself) + Answer("Iy") + Answer("D(Iy") + "{Enter}{Esc}{Esc}", {
      {"combinators", "yourself", "D(Iy)", "", 1, "Iy", "wrong", "wrong-rule", "That is the rule of I, not of D", 0, 0},
      {"combinators", "yourself", "D(Iy)", "", 2, "D(Iy", "unreadable", "unreadable", "", 1, 0},
      {"combinators", "yourself", "D(Iy)", "", 3, "Iy(Iy)", "program", "", "", 1, -3}}},
    {"CombinatorsGuided", Properties(kGuided) + "{Enter}{Enter}{Enter}{Esc}{Esc}", {
      {"combinators", "guided", "D(Iy)", "", 1, "Iy(Iy)", "program", "", "", 0, 0},
      {"combinators", "guided", "Iy(Iy)", "", 1, "yy", "program", "", "", 0, 0}}},
};

class AnswerLog : public testing::TutorRun, public ::testing::WithParamInterface<Visit> {
 protected:
  std::vector<AnswerRecord> Records() {
    std::vector<AnswerRecord> records;
    const AnswerLogReading reading =
        ReadAnswerLog(kAnswerLogFile, [&](AnswerRecord&& r) { records.push_back(std::move(r)); });
    EXPECT_EQ(reading.skipped, 0u);
    EXPECT_EQ(reading.failure, "");
    return records;
  }
};

TEST_P(AnswerLog, EveryAnswerIsOneLineWithEveryField) {
  WriteFileBytes("cmb.txt", TwoRedexFile());
  const Visit& v = GetParam();
  RunTutorWith(v.keys);
  const std::vector<AnswerRecord> records = Records();
  std::vector<Line> lines;
  const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  const std::regex run("[0-9a-f]{16}");
  for (const AnswerRecord& r : records) {
    EXPECT_EQ(r.v, 1);
    EXPECT_TRUE(std::regex_match(r.time, time)) << r.time;
    EXPECT_TRUE(std::regex_match(r.run, run)) << r.run;
    EXPECT_EQ(r.run, records.front().run);  // one run id per start
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(r.lang, "en");
    EXPECT_GE(r.ms, 0);
    lines.push_back({r.topic, r.mode, r.exercise, r.combinator, r.attempt, r.answer, r.verdict, r.category,
                     r.explanation, r.hints, r.points});
  }
  EXPECT_EQ(lines, v.lines);
}

INSTANTIATE_TEST_SUITE_P(Topics, AnswerLog, ::testing::ValuesIn(kVisits),
                         [](const auto& visit) { return std::string(visit.param.name); });

}  // namespace
}  // namespace cltutor

namespace cltutor {
namespace {

// Two wrong answers to the first parenthesis task, the topic left, the lesson ended.
const std::string kShortLesson = kToTopicMenu + PickTopic(ParenthesisTopic) + kYourself + "{Enter}" +
                                 Answer("SK(KSa)") + Answer("SK(KSa)") + "{Esc}{Esc}";
const std::string kJournalRow = "Ann        -3\r\n";

class AnswerLogOff : public testing::TutorRun {};

TEST_F(AnswerLogOff, NoLogWritesNothing) {
  console_.AddKeys(kShortLesson);
  EXPECT_EQ(RunTutor(console_, /*plain=*/false, /*log=*/false), 0);
  EXPECT_FALSE(std::filesystem::exists(kAnswerLogFile));
  EXPECT_EQ(FileBytes("lab.txt"), kJournalRow);
}

// A plain lesson shows no explanation, yet its log names the mistakes.
class PlainAnswerLog : public testing::TutorRun, public ::testing::WithParamInterface<Visit> {};

TEST_P(PlainAnswerLog, NamesTheMistakesWithoutExplanations) {
  WriteFileBytes("cmb.txt", TwoRedexFile());
  const Visit& v = GetParam();
  RunTutorWith(v.keys, /*plain=*/true);
  std::vector<AnswerRecord> records;
  ReadAnswerLog(kAnswerLogFile, [&](AnswerRecord&& r) { records.push_back(std::move(r)); });
  ASSERT_EQ(records.size(), v.lines.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].category, v.lines[i].category) << i;
    EXPECT_EQ(records[i].verdict, v.lines[i].verdict) << i;
    EXPECT_EQ(records[i].explanation, "") << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Topics, PlainAnswerLog, ::testing::ValuesIn(kVisits),
                         [](const auto& visit) { return std::string(visit.param.name); });

TEST_F(AnswerLogOff, PlainKeepsTheLogWithoutExplanations) {
  RunTutorWith(kShortLesson, /*plain=*/true);
  std::vector<AnswerRecord> records;
  ReadAnswerLog(kAnswerLogFile, [&](AnswerRecord&& r) { records.push_back(std::move(r)); });
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].category, "parentheses");
  EXPECT_EQ(records[0].explanation, "");
  EXPECT_EQ(records[2].verdict, "program");
}

// A log that cannot be written, made so before the tutor starts (or, for
// the file size limit, only when the first line is written).
struct Unwritable {
  const char* name;
  void (*make)();
  bool failsAtStart;
  int openError = 0;  // the log's open refused with this errno value (a fault plan)
};

const Unwritable kUnwritable[] = {
    // Read only: its open refused as a file without write permission is
    // (the tests run as root, whom the permission bits do not stop).
    {"ReadOnly", [] { WriteFileBytes(kAnswerLogFile, ""); }, true, EACCES},
    {"Directory", [] { std::filesystem::create_directory(kAnswerLogFile); }, true},
    {"DevFull", [] { std::filesystem::create_symlink("/dev/full", kAnswerLogFile); }, true},
    {"Fifo", [] { ASSERT_EQ(::mkfifo(kAnswerLogFile, 0644), 0); }, true},
    // The disk full as the write meets it: the file may grow no further.
    {"FileSizeLimit", [] { WriteFileBytes(kAnswerLogFile, ""); }, false},
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class UnwritableLog : public testing::TutorRun, public ::testing::WithParamInterface<Unwritable> {};

// The key reads whose screen shows the notice on the top row.
std::vector<std::size_t> NoticeFrames(const ScriptedConsole& console) {
  std::vector<std::size_t> keys;
  for (std::size_t k = 0; k < console.KeyFrames().size(); ++k)
    if (FrameText(console.KeyFrames()[k].screen, 0, 0, 80).find("answers are not being recorded") !=
        std::string::npos)
      keys.push_back(k);
  return keys;
}

TEST_P(UnwritableLog, TheLessonFinishesTheJournalRowLandsAndTheNoticeShowsOnce) {
  GetParam().make();
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  if (!GetParam().failsAtStart) {
    // Lines of the log go over the limit; the journal's rows do not.
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  console_.AddKeys(kShortLesson);
  int status = -1;
  if (GetParam().openError != 0) {
    FileFaultPlan plan(1, GetParam().openError);
    status = RunTutor(console_);
    ASSERT_FALSE(plan.Operations().empty());
    EXPECT_EQ(plan.Operations()[0], (FileOperationRecord{FileOperation::Open, kAnswerLogFile}));
  } else {
    status = RunTutor(console_);
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(FileBytes("lab.txt"), kJournalRow);
  // Shown on the introduction's screen of one pass only: the first when the
  // log could not be opened, the next one after the failed write.
  const std::vector<std::size_t> shown = NoticeFrames(console_);
  ASSERT_FALSE(shown.empty());
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] + 1);
  const std::size_t topicStart = ScriptedConsole(kToTopicMenu + PickTopic(ParenthesisTopic) + kYourself).KeysLeft();
  // The notice covers nothing: below the top row, every screen is as a
  // lesson with a working log shows it.
  {
    testing::ScratchDirectory other;
    testing::PrepareWorkingFiles();
    ScriptedConsole working(kShortLesson);
    EXPECT_EQ(RunTutor(working), 0);
    ASSERT_EQ(working.KeyFrames().size(), console_.KeyFrames().size());
    for (std::size_t k = 0; k < working.KeyFrames().size(); ++k)
      for (int row = 1; row < 25; ++row)
        EXPECT_EQ(FrameText(console_.KeyFrames()[k].screen, 0, row, 80),
                  FrameText(working.KeyFrames()[k].screen, 0, row, 80)) << "key " << k << " row " << row;
    // ... and the top row was blank where the notice stands.
    for (const std::size_t k : shown)
      EXPECT_EQ(FrameText(working.KeyFrames()[k].screen, 0, 0, 80), std::string(80, ' ')) << "key " << k;
  }
  if (GetParam().failsAtStart) {
    EXPECT_LT(shown.back(), topicStart);
  } else {
    EXPECT_GT(shown.front(), topicStart);
    EXPECT_EQ(FileBytes(kAnswerLogFile), "");  // no torn line stays
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableLog, ::testing::ValuesIn(kUnwritable),
                         [](const auto& kind) { return std::string(kind.param.name); });

TEST_F(UnwritableLog, APlainLessonShowsNoNotice) {
  std::filesystem::create_directory(kAnswerLogFile);
  RunTutorWith(kShortLesson, /*plain=*/true);
  EXPECT_TRUE(NoticeFrames(console_).empty());
  EXPECT_EQ(FileBytes("lab.txt"), kJournalRow);
}

}  // namespace
}  // namespace cltutor
