// The practice's screens against the topics' own: each kind's one-exercise
// entry shows the screen its topic shows for the same exercise, every text
// of it kept, the level and the reason only on the free bottom row.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/kit/given_exercise.h"
#include "topics/parenthesis/parenthesis_one_exercise.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/practice/practice_topic.h"
#include "topics/step/step_one_exercise.h"
#include "topics/step/step_topic.h"
#include "topics/terms_study/study_one_exercise.h"
#include "topics/terms_study/terms_study_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using Entry = GivenOutcome (*)(const TopicRow&, LessonState&, std::int16_t&, const GivenExercise&);

// A part of the screen the two may hold differently.
struct Area {
  int left, top, right, bottom;
  bool Holds(int column, int row) const {
    return column >= left && column <= right && row >= top && row <= bottom;
  }
};

// The screen at the `key`-th key read when `run` works with `keys`.
template <typename Run>
ScreenImage ScreenAt(std::string_view keys, std::size_t key, Run run) {
  ScriptedConsole console(keys);
  StartScreen(console);
  try {
    run();
  } catch (const LessonPointJump&) {
    // Esc left the screen.
  } catch (const KeyScriptExhausted&) {
  }
  StopScreen();
  return console.AtKey(key).screen;
}

// The cells at which the two screens differ outside `others`, as
// "column,row" texts.
std::vector<std::string> Differences(const ScreenImage& topic, const ScreenImage& practice,
                                     const std::vector<Area>& others) {
  std::vector<std::string> cells;
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; ++column) {
      bool other = false;
      for (const Area& area : others) other = other || area.Holds(column, row);
      if (other || topic[row][column] == practice[row][column]) continue;
      cells.push_back(std::to_string(column) + "," + std::to_string(row) + " '" +
                      Cp866ToUtf8(std::string(1, static_cast<char>(topic[row][column].ch))) + "' '" +
                      Cp866ToUtf8(std::string(1, static_cast<char>(practice[row][column].ch))) + "'");
    }
  return cells;
}

// `length` cells from column, row, as CP866.
std::string Cp866FromScreen(const ScreenImage& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen[row][column + i].ch);
  return text;
}

const GivenExercise kLines = {.task = {}, .answer = {}, .combinator = 0,
                              .levelLine = "Level 3 of 5", .reasonLine = "review: I,B,C,S"};

class PracticeScreens : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareWorkingFiles(); }

  // The practice entry's screen at its first key, with the level line.
  ScreenImage PracticeScreen(Entry entry, GivenExercise given) {
    given.levelLine = kLines.levelLine;
    given.reasonLine = kLines.reasonLine;
    LessonState lesson;
    lesson.Mode = ExerciseMode::DoItYourself;
    const TopicRow& row = testing::RowOfDriver(PracticeTopic);
    return ScreenAt("x{Esc}", 0, [&] {
      std::int16_t score = 0;
      entry(row, lesson, score, given);
    });
  }
  // The topic's screen at key `key`, worked alone.
  ScreenImage TopicScreen(TopicDriver driver, std::string_view keys, std::size_t key) {
    LessonState lesson;
    lesson.Mode = ExerciseMode::DoItYourself;
    const TopicRow& row = testing::RowOfDriver(driver);
    return ScreenAt(keys, key, [&] {
      std::int16_t score = 0;
      driver(row, lesson, score);
    });
  }

  testing::ScratchDirectory directory_;
};

// The topic leaves the top row free, and the practice's top row holds the
// level and the reason, and nothing else.
void ExpectLines(const ScreenImage& topic, const ScreenImage& practice) {
  EXPECT_EQ(FrameText(topic, 0, 0, kScreenColumns), std::string(kScreenColumns, ' '));
  EXPECT_EQ(FrameText(practice, 0, 0, kScreenColumns),
            std::string(3, ' ') + "Level 3 of 5  review: I,B,C,S" + std::string(48, ' '));
}

// The KeyLine of the practice offers no F1: its row has no mode menu.
void ExpectNoF1(const ScreenImage& practice, int row) {
  const std::string keyLine = FrameText(practice, 0, row, kScreenColumns);
  EXPECT_NE(keyLine.find("Esc Exit"), std::string::npos) << keyLine;
  EXPECT_EQ(keyLine.find("F1"), std::string::npos) << keyLine;
}

TEST_F(PracticeScreens, ParenthesisScreenKeepsEveryTextOfTheTopics) {
  const ScreenImage topic = TopicScreen(ParenthesisTopic, "{Enter}x{Esc}", 1);
  const ScreenImage practice =
      PracticeScreen(ParenthesisOneExercise, {.task = "SK(KS)a", .answer = "((SK)(KS))a"});
  // The topic lists seven tasks more; the KeyLine's row is its own.
  EXPECT_EQ(Differences(topic, practice, {{0, 0, 79, 0}, {5, 6, 40, 19}, {0, 23, 79, 23}}),
            std::vector<std::string>{});
  ExpectLines(topic, practice);
  ExpectNoF1(practice, 23);
}

TEST_F(PracticeScreens, StepScreenKeepsEveryTextOfTheTopics) {
  const ScreenImage topic = TopicScreen(StepTopic, "x{Esc}", 0);
  // The exercise the topic drew, from its screen: the redex on the first
  // row of the task window, the combinator in its window.
  std::string redex = Cp866FromScreen(topic, 9, 10, 14);
  redex.erase(redex.find_last_not_of(' ') + 1);
  const char combinator = static_cast<char>(topic[10][66].ch);
  const ScreenImage practice =
      PracticeScreen(StepOneExercise, {.task = redex, .answer = redex, .combinator = combinator});
  EXPECT_EQ(Differences(topic, practice, {{0, 0, 79, 0}}), std::vector<std::string>{});
  ExpectLines(topic, practice);
}

struct StudyCase {
  const char* name;
  TopicDriver driver;
  Entry entry;
  std::string_view task;
};

class PracticeStudyScreens : public PracticeScreens, public ::testing::WithParamInterface<StudyCase> {};

TEST_P(PracticeStudyScreens, KeepEveryTextOfTheTopics) {
  const StudyCase& study = GetParam();
  const ScreenImage topic = TopicScreen(study.driver, "{Enter}x{Esc}", 1);
  const ScreenImage practice = PracticeScreen(study.entry, {.task = std::string(study.task), .answer = {}});
  // The topic's list holds its other exercises; the KeyLine's row is its own.
  EXPECT_EQ(Differences(topic, practice, {{0, 0, 79, 0}, {6, 10, 29, 22}, {0, 23, 79, 23}}),
            std::vector<std::string>{});
  ExpectLines(topic, practice);
  ExpectNoF1(practice, 23);
}

// The scripted console that, once its script is used up, presses Esc until
// the program ends.
class EscToTheEnd : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  KeyPress ReadKey() override {
    if (KeysLeft() == 0) {
      if (++escapes_ > 12) throw std::runtime_error("Esc did not bring the program to its end");
      AddKeys("{Esc}");
    }
    return ScriptedConsole::ReadKey();
  }

 private:
  int escapes_ = 0;
};

// Whether `text` (CP866) stands somewhere on the screen.
bool OnScreen(const ScreenImage& screen, std::string_view text) {
  const std::string wanted = Cp866ToUtf8(text);
  for (int row = 0; row < kScreenRows; ++row)
    if (FrameText(screen, 0, row, kScreenColumns).find(wanted) != std::string::npos) return true;
  return false;
}

TEST_F(PracticeScreens, ThePlainTutorOffersTheSixTopicsOnly) {
  for (const bool plain : {false, true}) {
    const std::string toMenu = "{Enter}{Enter}{Down}{Enter}Ann{Enter}";
    EscToTheEnd console(toMenu + "{Up}");
    RunTutor(console, plain, /*log=*/false);
    // The menu as the key after {Up} is read.
    const ScreenImage& menu = console.AtKey(ScriptedConsole(toMenu).KeysLeft() + 1).screen;
    for (const TopicRow& row : TopicRows())
      EXPECT_EQ(OnScreen(menu, row.name.In(Language::English)), !plain || !row.addition)
          << row.word << (plain ? " plain" : "");
    // Up from the first topic highlights the last one offered.
    const TopicRow& last = TopicRows()[plain ? 5 : 6];
    // Its explanation, on as many rows as it takes (the practice's three).
    const std::string_view explanation = last.explanation.In(Language::English);
    for (std::size_t from = 0; from < explanation.size(); from += 61) {
      std::string_view line = explanation.substr(from, 61);
      EXPECT_TRUE(OnScreen(menu, line.substr(0, line.find_last_not_of(' ') + 1))) << last.word << " " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PracticeStudyScreens,
                         ::testing::Values(StudyCase{"Reduction", CompleteReductionTopic, ReductionOneExercise, "S(KS)Kxyz"},
                                           StudyCase{"Iks", IksBasisTopic, IksOneExercise, "lf.fx"},
                                           StudyCase{"Ibcs", IbcsBasisTopic, IbcsOneExercise, "lf.fx"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace cltutor
