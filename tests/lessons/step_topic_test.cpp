// The reduction-step topic in the whole program on the scripted console: a
// student who answers by a strategy from what the screen shows, since the
// combinators and exercises are drawn at random (from a fixed seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/program_stop.h"
#include "fixtures/broken_exercise_files.h"
#include "fixtures/teachers_exercise_files.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/step/step_topic.h"
#include "exercise_file/step_exercises.h"
#include "generator/generated_exercise_file.h"
#include "terms/term_model.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::PickTopic;
using testing::ScratchDirectory;
using testing::WriteFileBytes;

// Screen cells of the topic's windows (0-based columns and rows).
constexpr int kTaskLeft = 5, kTaskTop = 8;       // inside: column + 5, row + 8
constexpr int kRedexX = kTaskLeft + 4;
constexpr int kFieldX = kTaskLeft + 18;
constexpr int kLetterX = 66, kLetterY = 10;      // the Comb window, column 4
constexpr int kScoreX = 66, kScoreY = 4;         // the Score window, column 4
constexpr int kMessageY = 4;                     // the Message window, row 1
constexpr int kRuleX = 47, kRuleY = 17;          // the Rule window, column 1, row 1
constexpr int kGradeX = 13, kGradeY = 13;        // the Grade window, column 12, row 12

// The first pass in English, the name, and the topic (which has no mode menu).
const std::string kToStepTopic = "{Enter}{Enter}{Down}{Enter}Ann{Enter}" + PickTopic(StepTopic);

std::string Repeated(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// One answer the topic asks for, as the screen shows it.
struct Turn {
  char letter = 0;
  int row = 0;            // of the Task window: 2, 4, ..., 10
  std::string redex;
  int attempt = 0;        // answers typed before on this row
  std::string score;      // in the Score window
  std::string message;    // row 1 of the Message window
  std::string rule[2];    // the Rule window's rows, when shown
  std::uint8_t ruleShadow = 0;  // the cell right of the Rule window's top row
};

// Keys from a script; once the script runs dry, keys chosen from the screen:
// at an answer field the strategy's answer and Enter, on the GradeWindow a
// key and Esc on the introduction (which ends the lesson), at any other wait
// (the program's answer) Enter.
class StudentConsole : public ScriptedConsole {
 public:
  using Strategy = std::function<std::string(const Turn&)>;
  StudentConsole(std::string_view keys, Strategy strategy, std::uint64_t startMs = 1000)
      : ScriptedConsole(keys, startMs), strategy_(std::move(strategy)) {}

  KeyPress ReadKey() override {
    if (KeysLeft() == 0 && strategy_) AddKeys(NextKeys());
    return ScriptedConsole::ReadKey();
  }

  // The keys after the GradeWindow's key: by default Esc on the introduction.
  void SetKeysAfterGrade(std::string keys) { afterGrade_ = std::move(keys); }

  const std::vector<Turn>& Turns() const { return turns_; }
  int ProgramAnswerWaits() const { return programWaits_; }
  std::string GradeScore() const { return gradeScore_; }
  std::string GradeText() const { return gradeText_; }

 private:
  std::string NextKeys() {
    if (++calls_ > kMostCalls) {  // a topic that never ends fails the test, never hangs it
      ADD_FAILURE() << "the topic asked for more than " << kMostCalls << " answers";
      strategy_ = nullptr;
      return "";
    }
    const CursorState cursor = Cursor();
    if (cursor.visible && cursor.column == kFieldX) {
      turns_.push_back(TurnOnScreen(cursor.row - kTaskTop));
      const std::string answer = strategy_(turns_.back());
      return answer.ends_with("{Esc}") ? answer : answer + "{Enter}";
    }
    if (Char(1, 1) == 0xC9 && Attr(1, 1) == 0x1F) {  // the GradeWindow's corner
      gradeScore_ = Trimmed(Text(kGradeX, kGradeY, 10));
      gradeText_ = Trimmed(Text(kGradeX, kGradeY + 1, 50));
      strategy_ = nullptr;
      return "{Enter}" + afterGrade_;
    }
    ++programWaits_;
    return "{Enter}";
  }

  Turn TurnOnScreen(int row) const {
    Turn turn{.letter = static_cast<char>(Char(kLetterX, kLetterY)),
              .row = row,
              .redex = Trimmed(Text(kRedexX, kTaskTop + row, 14)),
              .attempt = 0,
              .score = Trimmed(Text(kScoreX, kScoreY, 6)),
              .message = Trimmed(Text(kTaskLeft + 1, kMessageY, 34)),
              .rule = {},
              .ruleShadow = Attr(kRuleX + 27, kRuleY)};
    for (const Turn& before : turns_)
      if (before.letter == turn.letter && before.row == row) ++turn.attempt;
    if (Char(kRuleX - 1, kRuleY - 1) == 0xC9) {  // the Rule window is up
      turn.rule[0] = Trimmed(Text(kRuleX, kRuleY, 26));
      turn.rule[1] = Trimmed(Text(kRuleX, kRuleY + 1, 26));
    }
    return turn;
  }

  static constexpr int kMostCalls = 200;
  Strategy strategy_;
  int calls_ = 0;
  std::vector<Turn> turns_;
  int programWaits_ = 0;
  std::string gradeScore_, gradeText_;
  std::string afterGrade_ = "{Esc}";
};

// The reduct of every redex of cmb.txt in the current directory.
std::map<std::string, std::string> ReductsOfFile() {
  std::map<std::string, std::string> reducts;
  for (const CombinatorExercises& entry : ReadStepExercises().Combinators)
    for (const StepExercise& e : entry.Exercises)
      reducts[std::string(TextOf(e.Redex))] = std::string(TextOf(e.Reduct));
  return reducts;
}

class StepTopicRun : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::PrepareWorkingFiles();
    reducts_ = ReductsOfFile();
  }

  // Works the topic with `strategy` and ends the lesson after its GradeWindow.
  StudentConsole& Work(StudentConsole::Strategy strategy, std::uint64_t seed = 1000,
                       std::string_view keys = kToStepTopic) {
    console_ = std::make_unique<StudentConsole>(keys, std::move(strategy), seed);
    EXPECT_EQ(RunTutor(*console_), 0);
    EXPECT_EQ(console_->KeysLeft(), 0u);
    return *console_;
  }
  std::string Right(const Turn& turn) const { return reducts_.at(turn.redex); }

  ScratchDirectory directory_;
  std::map<std::string, std::string> reducts_;
  std::unique_ptr<StudentConsole> console_;
};

TEST_F(StepTopicRun, RightAtOnceThroughoutEndsAtThirtyWithTheTopGrade) {
  const StudentConsole& run = Work([this](const Turn& t) { return Right(t); });
  ASSERT_EQ(run.Turns().size(), 6u);
  std::set<char> letters;
  for (std::size_t k = 0; k < run.Turns().size(); ++k) {
    const Turn& turn = run.Turns()[k];
    EXPECT_EQ(turn.row, 2) << "one row for each combinator";
    EXPECT_EQ(turn.score, std::to_string(5 * k));
    if (k > 0) {
      EXPECT_EQ(turn.message, "  Absolutely great");
    }
    letters.insert(turn.letter);
  }
  EXPECT_EQ(letters, (std::set<char>{'B', 'C', 'I', 'K', 'S', 'W'}));
  EXPECT_EQ(run.ProgramAnswerWaits(), 0);
  EXPECT_EQ(run.GradeScore(), "30");
  EXPECT_EQ(run.GradeText(), "I impressed greatly of your knowledge");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        30\r\n");
}

TEST_F(StepTopicRun, NeverRightTakesFiveRowsInTurnAndTenPointsEachCombinator) {
  const StudentConsole& run = Work([](const Turn&) { return "q"; });
  // The student's rows 2, 6 and 10, each answered twice; the program answers
  // after the second failure (a key awaited) and shows rows 4 and 8 itself.
  ASSERT_EQ(run.Turns().size(), 6u * 6u);
  for (std::size_t k = 0; k < run.Turns().size(); ++k) {
    const Turn& turn = run.Turns()[k];
    const std::size_t combinator = k / 6, inCombinator = k % 6;
    EXPECT_EQ(turn.row, 2 + 4 * static_cast<int>(inCombinator / 2)) << k;
    EXPECT_EQ(turn.attempt, static_cast<int>(inCombinator % 2)) << k;
    const int rowsDone = static_cast<int>(inCombinator / 2) * 2;  // program answers before
    EXPECT_EQ(turn.score, std::to_string(-10 * static_cast<int>(combinator) - 2 * rowsDone)) << k;
  }
  EXPECT_EQ(run.ProgramAnswerWaits(), 6 * 3);
  EXPECT_EQ(run.GradeScore(), "-60");
  EXPECT_EQ(run.GradeText(), "You can hardly understand something");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        -60\r\n");
}

TEST_F(StepTopicRun, TheProgramsAnswersAndTheDemonstrationsAsTheStudentSeesThem) {
  const StudentConsole& run = Work([](const Turn&) { return "q"; });
  // The wait after the first combinator's second failure on row 2: the
  // program's answer in its field, white on cyan, and its message.
  const auto& frames = console_->KeyFrames();
  auto waitFrame = std::find_if(frames.begin(), frames.end(), [](const PresentedFrame& f) {
    return FrameText(f.screen, 10, kMessageY, 14) == "It\"s my answer";
  });
  ASSERT_NE(waitFrame, frames.end());
  const std::string redex = Trimmed(FrameText(waitFrame->screen, kRedexX, kTaskTop + 2, 14));
  EXPECT_EQ(Trimmed(FrameText(waitFrame->screen, kFieldX, kTaskTop + 2, 15)), reducts_.at(redex));
  EXPECT_EQ(waitFrame->screen[kTaskTop + 2][kFieldX].attr, 0x3F);
  // The demonstration on row 4 has run without a key when row 6 is asked.
  const Turn& row6 = run.Turns()[2];
  ASSERT_EQ(row6.row, 6);
  EXPECT_EQ(row6.message, "    It\"s also my answer");
  // The hint of the second failure is still up at the wait; it is hidden when
  // the student's next row is asked.
  EXPECT_EQ(waitFrame->screen[kRuleY - 1][kRuleX - 1].ch, 0xC9);
  EXPECT_EQ(row6.rule[0], "");
}

TEST_F(StepTopicRun, TheHintShowsTheDefinitionOfTheCombinatorAtWork) {
  const std::map<char, std::string> definitions = {
      {'B', "B abc = a(bc)"}, {'C', "C abc = acb"}, {'S', "S abc = ac(bc)"},
      {'W', "W ab = abb"},    {'I', "I a = a"},      {'K', "K ab = a"}};
  const StudentConsole& run = Work([](const Turn&) { return ""; });
  int hints = 0;
  for (const Turn& turn : run.Turns()) {
    if (turn.attempt == 0) continue;
    ++hints;
    EXPECT_EQ(turn.rule[0], " " + definitions.at(turn.letter)) << turn.redex;
    EXPECT_NE(turn.rule[1].find(" = "), std::string::npos) << turn.redex;
    EXPECT_EQ(turn.rule[1][1], turn.letter) << "the redex of the group's combinator";
  }
  EXPECT_EQ(hints, 18);
}

TEST_F(StepTopicRun, ThePraiseOfTheLastCombinatorGoesWhenTheNextAnswerIsGiven) {
  int answers = 0;
  const StudentConsole& run =
      Work([&](const Turn& t) { return ++answers == 1 ? Right(t) : std::string("q"); });
  ASSERT_GE(run.Turns().size(), 3u);
  // The praise is in view while the next combinator's first answer is typed;
  // that wrong answer brings its hint without the praise beside it.
  EXPECT_EQ(run.Turns()[1].message, "  Absolutely great");
  EXPECT_EQ(run.Turns()[1].attempt, 0);
  EXPECT_EQ(run.Turns()[2].attempt, 1);
  EXPECT_NE(run.Turns()[2].rule[0], "");
  // The row holds the explanation of that wrong answer, the praise gone.
  EXPECT_EQ(run.Turns()[2].message, "That changes the normal form");
}

TEST_F(StepTopicRun, RightAfterTheHintGivesTwoAndEndsTheCombinator) {
  const StudentConsole& run = Work([this](const Turn& t) { return t.attempt == 0 ? "" : Right(t); });
  ASSERT_EQ(run.Turns().size(), 12u);
  for (std::size_t k = 0; k < run.Turns().size(); ++k) {
    EXPECT_EQ(run.Turns()[k].row, 2);
    EXPECT_EQ(run.Turns()[k].score, std::to_string(2 * (k / 2)));
  }
  EXPECT_EQ(run.Turns()[2].message, "  Not bad");
  EXPECT_EQ(run.GradeScore(), "12");
  EXPECT_EQ(run.GradeText(), "Not bad");  // the middle grade
}

TEST_F(StepTopicRun, SyntaxErrorsCostNothingAndBlanksDoNotMatter) {
  int typos = 0;
  const StudentConsole& run = Work([&](const Turn& t) -> std::string {
    if (t.attempt < 2 && t.letter == 'S') return ++typos % 2 ? "((" : "x)";
    const std::string right = Right(t);
    return right.size() < 15 ? right.substr(0, 1) + " " + right.substr(1) : right;
  });
  EXPECT_EQ(typos, 2);
  for (const Turn& t : run.Turns())
    if (t.letter == 'S' && t.attempt == 1) {
      EXPECT_EQ(t.message, "  To many left parenthesis");
    }
  EXPECT_EQ(run.GradeScore(), "30");
}

TEST_F(StepTopicRun, EscAtTheFirstAnswerShowsTheGradeWindowWithZero) {
  const StudentConsole& run = Work([](const Turn&) { return "{Esc}"; });
  EXPECT_EQ(run.Turns().size(), 1u);
  EXPECT_EQ(run.GradeScore(), "0");
  EXPECT_EQ(run.GradeText(), "You can hardly understand something");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        0\r\n");
}

TEST_F(StepTopicRun, EscLaterKeepsTheScoreReached) {
  const StudentConsole& run =
      Work([this](const Turn& t) { return t.letter == 'W' ? "{Esc}" : Right(t); });
  const std::size_t before = run.Turns().size() - 1;
  EXPECT_EQ(run.GradeScore(), std::to_string(5 * before));
  EXPECT_EQ(run.Turns().back().letter, 'W');
}

TEST_F(StepTopicRun, SixDifferentCombinatorsInEveryRunInOtherOrders) {
  std::set<std::string> orders;
  for (std::uint64_t seed : {1u, 7u, 99u, 1234u, 50000u}) {
    ScratchDirectory runDirectory;
    SetUp();
    const StudentConsole& run = Work([this](const Turn& t) { return Right(t); }, seed);
    std::string order;
    for (const Turn& t : run.Turns()) order += t.letter;
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), 6u) << order;
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(StepTopicRun, TheScreenInRussian) {
  const std::string toTopic = "{Enter}{Enter}{Enter}Ann{Enter}" + PickTopic(StepTopic);
  const StudentConsole& run = Work([](const Turn& t) { return t.row == 6 ? "{Esc}" : "q"; }, 1000,
                                   toTopic);
  const auto& frames = console_->KeyFrames();
  const auto mine = std::find_if(frames.begin(), frames.end(), [](const PresentedFrame& f) {
    return FrameText(f.screen, 10, kMessageY, 19) == Cp866ToUtf8(Cp866("Эту задачу pешала Я"));
  });
  ASSERT_NE(mine, frames.end());
  EXPECT_EQ(run.Turns().back().message, Cp866ToUtf8(Cp866("    Эту задачу pешала тоже Я")));
  EXPECT_EQ(FrameText(mine->screen, 11, 8, 24), Cp866ToUtf8(Cp866(" Выполнить шаг редукции ")));
  EXPECT_EQ(FrameText(mine->screen, 55, 16, 9), Cp866ToUtf8(Cp866(" Пpавило ")));
  EXPECT_EQ(run.GradeText(), Cp866ToUtf8(Cp866("Вам следует поучиться чему-нибудь дpугому")));
}

TEST_F(StepTopicRun, TheGridScreen) {
  Work([](const Turn&) { return "{Esc}"; });
  const PresentedFrame& first = console_->AtKey(ScriptedConsole(kToStepTopic).KeysLeft());
  const auto cell = [&](int x, int y) { return first.screen[y][x]; };
  // The grid: its frame and every inside cell not covered by a window.
  EXPECT_EQ(FrameText(first.screen, 3, 1, 73), "┌" + Repeated("┬", 71) + "┐");
  EXPECT_EQ(FrameText(first.screen, 3, 23, 73), "└" + Repeated("┴", 71) + "┘");
  EXPECT_EQ(FrameText(first.screen, 3, 2, 73), "├" + Repeated("┼", 71) + "┤");
  EXPECT_EQ(FrameText(first.screen, 3, 12, 2), "├┼");
  EXPECT_EQ(cell(50, 12).attr, 0x7F);
  // Task, Message, Score and Comb windows with their titles and shadows.
  EXPECT_EQ(FrameText(first.screen, 5, 8, 36), "╔" + Repeated("═", 10) + " Step reduce " + Repeated("═", 11) + "╗");
  EXPECT_EQ(FrameText(first.screen, 18, 3, 9), " Message ");
  EXPECT_EQ(FrameText(first.screen, 64, 3, 7), " Score ");
  EXPECT_EQ(FrameText(first.screen, 63, 9, 6), " Comb ");
  EXPECT_EQ(cell(41, 9).attr & 0xF0, 0x00);  // the Task window's shadow
  EXPECT_EQ(Trimmed(FrameText(first.screen, kScoreX, kScoreY, 6)), "0");
  EXPECT_EQ(cell(kRedexX, kTaskTop + 2).attr, 0x30);  // the redex, black on cyan
  EXPECT_EQ(cell(kFieldX, kTaskTop + 2).attr, 0x5F);  // the field, white on magenta
}

// A student who settles each combinator in turn as its letter of `plan`
// says: R right at once (+5), H right after one hint (+2), E leaves with Esc.
StudentConsole::Strategy ByPlan(std::string plan, const std::map<std::string, std::string>& reducts) {
  return [plan = std::move(plan), &reducts, seen = std::string()](const Turn& t) mutable -> std::string {
    if (seen.find(t.letter) == std::string::npos) seen += t.letter;
    const char settle = plan.at(seen.find(t.letter));
    if (settle == 'E') return "{Esc}";
    if (settle == 'H' && t.attempt == 0) return "";
    return reducts.at(t.redex);
  };
}

struct GradeLimitCase {
  std::string plan;
  std::string score;
  std::string grade;
  friend void PrintTo(const GradeLimitCase& c, std::ostream* os) { *os << c.plan; }
};

class StepGradeLimits : public StepTopicRun, public ::testing::WithParamInterface<GradeLimitCase> {};

// The limits 20 and 10: a score reaches a grade only above its limit.
TEST_P(StepGradeLimits, TheGradeWindowAtALimitAndOneAbove) {
  const GradeLimitCase& c = GetParam();
  const StudentConsole& run = Work(ByPlan(c.plan, reducts_));
  EXPECT_EQ(run.GradeScore(), c.score);
  EXPECT_EQ(run.GradeText(), c.grade);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, StepGradeLimits,
    ::testing::Values(GradeLimitCase{"RRRHHH", "21", "I impressed greatly of your knowledge"},
                      GradeLimitCase{"RRRRE", "20", "Not bad"},
                      GradeLimitCase{"RHHHE", "11", "Not bad"},
                      GradeLimitCase{"RRE", "10", "You can hardly understand something"}),
    [](const auto& param) { return "Score" + param.param.score; });

TEST_F(StepTopicRun, TheRussianPraiseAfterAHintAndAtOnce) {
  const std::string toTopic = "{Enter}{Enter}{Enter}Ann{Enter}" + PickTopic(StepTopic);
  const StudentConsole& run = Work(ByPlan("RHHHE", reducts_), 1000, toTopic);
  ASSERT_EQ(run.Turns().size(), 8u);
  EXPECT_EQ(run.Turns()[1].message, Cp866ToUtf8(Cp866("  Замечательно")));
  EXPECT_EQ(run.Turns()[3].message, Cp866ToUtf8(Cp866("  Неплохо")));
  EXPECT_EQ(run.GradeScore(), "11");
  EXPECT_EQ(run.GradeText(), Cp866ToUtf8(Cp866("Неплохо")));
}

TEST_F(StepTopicRun, TheRuleWindowHasItsShadowFromTheFirstHint) {
  const StudentConsole& run = Work([](const Turn&) { return "q"; });
  int hinted = 0;
  for (const Turn& turn : run.Turns()) {
    if (turn.attempt == 0) {
      EXPECT_EQ(turn.ruleShadow, 0x7F) << "no hint yet: the grid, white on light grey";
    } else {
      ++hinted;
      EXPECT_EQ(turn.ruleShadow & 0xF0, 0x00) << "the black shadow of the raised Rule window";
    }
  }
  EXPECT_EQ(hinted, 18);
}

// The rows of the exercise file's notice (inside columns 2 to 71, rows 1 to
// 5), each checked to end inside the frame; the text of rows 2 to 4 joined.
struct Notice {
  std::string heading, text, key;
};

Notice NoticeOn(const PresentedFrame& frame) {
  constexpr int kLeft = 4, kTop = 10;  // the notice's column 1, row 1
  Notice notice;
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(FrameText(frame.screen, kLeft - 1, kTop + row, 1), "║") << row;
    EXPECT_EQ(FrameText(frame.screen, kLeft + 72, kTop + row, 1), "║") << row;
    EXPECT_EQ(FrameText(frame.screen, kLeft, kTop + row, 1), " ") << "a blank column before the text";
    EXPECT_EQ(Trimmed(FrameText(frame.screen, kLeft + 71, kTop + row, 1)), "") << "and after it";
    const std::string text = Trimmed(FrameText(frame.screen, kLeft + 1, kTop + row, 70));
    if (row == 0) notice.heading = text;
    else if (row == 4) notice.key = text;
    else if (!text.empty()) notice.text += (notice.text.empty() ? "" : " ") + text;
  }
  return notice;
}

// A file of 100 MB is refused at the topic as far as 1 MiB of it is read,
// and one that never ends (a link to /dev/zero) is not read at all.
TEST(StepTopicFiles, AFileOverTheLimitIsRefusedByName) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", "");
  const std::uint32_t cut = testing::WriteOverlongExerciseFile("cmb.txt", 100'000'000);
  ScriptedConsole console(kToStepTopic + "{Enter}{Esc}");
  EXPECT_EQ(RunTutor(console), 0);
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        0\r\n");
  const PresentedFrame& shown = console.AtKey(ScriptedConsole(kToStepTopic).KeysLeft());
  EXPECT_EQ(Trimmed(FrameText(shown.screen, 5, 10, 70)),
            "The exercise file \"cmb.txt\" is faulty, line " + std::to_string(cut) + ":");
  EXPECT_EQ(Trimmed(FrameText(shown.screen, 5, 11, 70)),
            "the file is longer than 1 MiB (1048576 bytes), the rest is not read");

  std::filesystem::remove("cmb.txt");
  std::filesystem::create_symlink("/dev/zero", "cmb.txt");
  ScriptedConsole endless(kToStepTopic + "{Enter}{Esc}");
  EXPECT_EQ(RunTutor(endless), 0);
  const PresentedFrame& refused = endless.AtKey(ScriptedConsole(kToStepTopic).KeysLeft());
  bool named = false;
  for (int row = 10; row < 16; ++row)
    named = named || FrameText(refused.screen, 5, row, 70).find("cmb.txt : not a regular file (Open)") !=
                         std::string::npos;
  EXPECT_TRUE(named);
}

const PresentedFrame* NoticeFrame(const ScriptedConsole& console) {
  for (const PresentedFrame& frame : console.KeyFrames())
    if (FrameText(frame.screen, 3, 9, 1) == "╔" && frame.screen[10][4].attr == 0x4F) return &frame;
  return nullptr;
}

struct MissingFileCase {
  const char* language;
  std::string toTopic, again;  // the first pass to the topic, a later one
  std::string heading, directory, key;
  friend void PrintTo(const MissingFileCase& c, std::ostream* os) { *os << c.language; }
};

class MissingExerciseFile : public StepTopicRun, public ::testing::WithParamInterface<MissingFileCase> {};

// The topic worked once, then started again with the file gone: the notice
// names the file and the directory, in rows inside its frame however long
// the path, and after a key the introduction comes back; the journal gets
// the score of the topic worked.
TEST_P(MissingExerciseFile, ANoticeAndBackToTheIntroductionTheScoreKept) {
  const MissingFileCase& c = GetParam();
  // A path of 120 characters: with its label it takes the notice's last two rows.
  const std::size_t dLength = 120 - std::string("/cmb-files/").size() - std::filesystem::current_path().string().size();
  const std::filesystem::path deep = std::filesystem::current_path() / std::string(dLength, 'd') / "cmb-files";
  std::filesystem::create_directories(deep);
  std::filesystem::copy_file("cmb.txt", deep / "cmb.txt");
  std::filesystem::copy_file("lab.txt", deep / "lab.txt");
  std::filesystem::current_path(deep);
  console_ = std::make_unique<StudentConsole>(c.toTopic, [this](const Turn& t) {
    std::remove("cmb.txt");
    return Right(t);
  });
  console_->SetKeysAfterGrade(c.again + "{Enter}{Esc}");
  EXPECT_EQ(RunTutor(*console_), 0);
  EXPECT_EQ(console_->KeysLeft(), 0u);
  EXPECT_EQ(console_->GradeScore(), "30");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        30\r\n");

  const PresentedFrame* frame = NoticeFrame(*console_);
  ASSERT_NE(frame, nullptr);
  const Notice notice = NoticeOn(*frame);
  EXPECT_EQ(notice.heading, c.heading);
  // The path goes on where the row ends.
  const std::size_t firstPart = 70 - testing::Cp866Of(c.directory).size() - 1;
  const std::string path = deep.string();
  EXPECT_EQ(notice.text, "cmb.txt : file not found (Open) " + c.directory + " " + path.substr(0, firstPart) + " " +
                             path.substr(firstPart));
  EXPECT_EQ(notice.key, c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MissingExerciseFile,
    ::testing::Values(
        MissingFileCase{"English", kToStepTopic, "{Enter}{Enter}{Down}{Enter}" + PickTopic(StepTopic),
                        "The exercise file \"cmb.txt\" cannot be read:", "Working directory:",
                        "Press any key."},
        MissingFileCase{"Russian", "{Enter}{Enter}{Enter}Ann{Enter}" + PickTopic(StepTopic),
                        "{Enter}{Enter}{Enter}" + PickTopic(StepTopic),
                        Cp866ToUtf8(Cp866("Файл упражнений \"cmb.txt\" прочесть нельзя:")),
                        Cp866ToUtf8(Cp866("Рабочий каталог:")), Cp866ToUtf8(Cp866("Нажмите любую клавишу."))}),
    [](const auto& test) { return std::string(test.param.language); });

class TeachersFileRun : public StepTopicRun,
                        public ::testing::WithParamInterface<testing::TeachersExerciseFile> {};

// A file the tutor reads is worked through, every right answer taken; the
// others are named in the notice, inside its frame.
TEST_P(TeachersFileRun, IsWorkedOrNamed) {
  const testing::TeachersExerciseFile& file = GetParam();
  WriteFileBytes("cmb.txt", file.bytes(testing::SoundExerciseLines()));
  for (const CombinatorExercises& entry : ReadStepExercises(testing::kSoundExerciseFile).Combinators)
    for (const StepExercise& e : entry.Exercises) reducts_[std::string(TextOf(e.Redex))] = TextOf(e.Reduct);
  if (file.notice.line == 0) {
    const StudentConsole& run = Work([this](const Turn& t) { return Right(t); });
    EXPECT_EQ(run.Turns().size(), 6u);
    EXPECT_EQ(run.GradeScore(), "30");
    return;
  }
  ScriptedConsole console(kToStepTopic + "{Enter}{Esc}");
  EXPECT_EQ(RunTutor(console), 0);
  EXPECT_EQ(console.KeysLeft(), 0u);
  const PresentedFrame* frame = NoticeFrame(console);
  ASSERT_NE(frame, nullptr);
  const Notice notice = NoticeOn(*frame);
  EXPECT_EQ(notice.heading, "The exercise file \"cmb.txt\" is faulty, line " + std::to_string(file.notice.line) + ":");
  EXPECT_EQ(notice.text, Cp866ToUtf8(testing::Cp866Of(file.notice.text)));
}

INSTANTIATE_TEST_SUITE_P(Files, TeachersFileRun, ::testing::ValuesIn(testing::TeachersExerciseFiles()));

class BrokenFileRun : public ::testing::TestWithParam<testing::BrokenExerciseFile> {};

TEST_P(BrokenFileRun, IsNamedByTheTopicOrWorked) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", "");
  WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(GetParam()));
  const bool refused = GetParam().topicNames >= 0;
  // Refused: a key on the notice, Esc on the introduction. Worked: Esc at the
  // first answer, a key on the GradeWindow, Esc on the introduction.
  ScriptedConsole console(kToStepTopic + (refused ? "{Enter}{Esc}" : "{Esc}{Enter}{Esc}"));
  EXPECT_EQ(RunTutor(console), 0);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        0\r\n");
  const PresentedFrame& shown = console.AtKey(ScriptedConsole(kToStepTopic).KeysLeft());
  if (!refused) {
    EXPECT_EQ(FrameText(shown.screen, 16, 8, 13), " Step reduce ");
    return;
  }
  const testing::ExpectedFault& fault = GetParam().faults.at(static_cast<std::size_t>(GetParam().topicNames));
  EXPECT_EQ(Trimmed(FrameText(shown.screen, 5, 10, 70)),
            "The exercise file \"cmb.txt\" is faulty, line " + std::to_string(fault.line) + ":");
  EXPECT_EQ(Trimmed(FrameText(shown.screen, 5, 11, 70)), fault.text);
  EXPECT_EQ(Trimmed(FrameText(shown.screen, 5, 14, 70)), "Press any key.");
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileRun, ::testing::ValuesIn(testing::BrokenExerciseFiles()));

// A file made by `cltutor-check generate cmb` is worked as the shipped one:
// every redex the topic shows is one of the file's, and a right answer to
// each is taken.
class GeneratedFileRun : public StepTopicRun, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(GeneratedFileRun, IsWorkedRightThroughAndRowByRow) {
  ResetEngine();
  InitCombinators();
  const GeneratedExerciseFile file = GenerateStepExerciseFile(GetParam(), 5, 100u + GetParam());
  ASSERT_EQ(file.failure, "");
  WriteFileBytes("cmb.txt", file.text);
  reducts_ = ReductsOfFile();
  ASSERT_EQ(reducts_.size(), 30u);

  const StudentConsole& right = Work([this](const Turn& t) { return Right(t); });
  ASSERT_EQ(right.Turns().size(), 6u);
  for (const Turn& turn : right.Turns()) EXPECT_TRUE(reducts_.contains(turn.redex)) << turn.redex;
  EXPECT_EQ(right.GradeScore(), "30");

  // Never right: every row of every combinator, the program answering.
  const StudentConsole& rows = Work([](const Turn&) { return "QQ"; });
  ASSERT_EQ(rows.Turns().size(), 6u * 6u);
  std::set<std::string> shown;
  for (const Turn& turn : rows.Turns()) {
    EXPECT_TRUE(reducts_.contains(turn.redex)) << turn.redex;
    shown.insert(turn.redex);
  }
  EXPECT_EQ(shown.size(), 6u * 3u) << "the student's rows 2, 6 and 10 of each combinator";
  EXPECT_EQ(rows.GradeScore(), "-60");
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedFileRun, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace cltutor
