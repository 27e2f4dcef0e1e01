// Every row of the topic table in the whole program: its topic entered from
// the topic menu, one answer typed and given, the topic left with Esc; and
// the topic menu, with the rows there are, above the explanation panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::PickMode;

// The scripted console that, once its script is used up, presses Esc until
// the program ends; a program that reads too many of them has lost its way.
class EscToTheEnd : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;

  KeyPress ReadKey() override {
    if (KeysLeft() == 0) {
      if (++escapes_ > kMostEscapes) throw std::runtime_error("Esc did not bring the program to its end");
      AddKeys("{Esc}");
    }
    return ScriptedConsole::ReadKey();
  }

  // A topic's grade window, the introduction's first page and a prompt or
  // two on the way out each take one.
  static constexpr std::size_t kMostEscapes = 12;

 private:
  std::size_t escapes_ = 0;
};

// Keys from the first page to the topic menu, with the name Ann.
std::string ToTopicMenu(Language language) {
  return language == Language::English ? "{Enter}{Enter}{Down}{Enter}Ann{Enter}"
                                       : "{Enter}{Enter}{Enter}Ann{Enter}";
}

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

// Whether `text` (CP866) stands somewhere on the screen.
bool OnScreen(const ScreenImage& screen, std::string_view text) {
  const std::string wanted = Cp866ToUtf8(text);
  for (int row = 0; row < kScreenRows; ++row)
    if (FrameText(screen, 0, row, kScreenColumns).find(wanted) != std::string::npos) return true;
  return false;
}

class EveryTopic : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override { testing::PrepareWorkingFiles(); }

  // Runs the lesson loop on `lesson` until Esc has brought it to its end.
  void RunToTheEnd(LessonState& lesson, std::string_view keys) {
    console_.AddKeys(keys);
    StartScreen(console_);
    RunLesson(lesson);
    StopScreen();
  }

  testing::ScratchDirectory directory_;
  EscToTheEnd console_;
};

TEST_P(EveryTopic, IsEnteredAnsweredOnceAndLeftWithEsc) {
  const TopicRow& row = TopicRows()[GetParam()];
  // Working alone, the last item of a mode menu, where the student answers.
  std::string keys = ToTopicMenu(Language::English);
  for (std::uint16_t i = 0; i < row.number; ++i) keys += "{Down}";
  keys += "{Enter}";
  if (!row.modeMenu.empty()) keys += PickMode(row, row.modeMenu.back().mode);
  const std::size_t entered = KeyCount(keys);
  // Enter starts the work (a set, an exercise of a list, a pattern as it
  // stands, or an empty answer); then one answer is typed and given.
  const std::string answer = "{Enter}x{Enter}";
  LessonState lesson;
  RunToTheEnd(lesson, keys + answer);

  EXPECT_EQ(lesson.Topic, row.number);
  // The x stands just before the cursor, in a field being edited.
  const PresentedFrame& typed = console_.AtKey(entered + 2);
  ASSERT_TRUE(typed.cursor.visible) << "no field was being edited";
  ASSERT_GT(typed.cursor.column, 0);
  EXPECT_EQ(typed.screen[typed.cursor.row][typed.cursor.column - 1].ch, 'x')
      << "the answer was not typed into a field";
  const ScreenImage& given = console_.AtKey(entered + 3).screen;
  EXPECT_NE(given, typed.screen) << "the answer was not taken";
  // Esc left the topic, and the lesson went on to its end: the journal has Ann.
  EXPECT_EQ(FileBytes("lab.txt").substr(0, 3), "Ann");
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryTopic, ::testing::Range<std::size_t>(0, TopicRows().size()),
                         [](const auto& param) { return "Row" + std::to_string(param.param); });

class TopicMenu : public EveryTopic {};

TEST_P(TopicMenu, WithTheLastRowHighlightedEveryRowAndTheExplanationShow) {
  const auto language = static_cast<Language>(GetParam());
  const std::string toMenu = ToTopicMenu(language) + "{Up}";
  LessonState lesson;
  RunToTheEnd(lesson, toMenu);
  const ScreenImage& menu = console_.AtKey(KeyCount(toMenu)).screen;
  for (const TopicRow& row : TopicRows())
    EXPECT_TRUE(OnScreen(menu, row.name.In(language))) << "row " << row.number << " is hidden";
  const std::string_view explanation = TopicRows().back().explanation.In(language);
  EXPECT_TRUE(OnScreen(menu, explanation.substr(0, std::min<std::size_t>(explanation.size(), 61))));
  const Bilingual title = {" Explain ", " Пояснения "_cp866};
  EXPECT_TRUE(OnScreen(menu, title.In(language))) << "the explanation panel's title is covered";
}

INSTANTIATE_TEST_SUITE_P(Languages, TopicMenu,
                         ::testing::Values(static_cast<std::size_t>(Language::English),
                                           static_cast<std::size_t>(Language::Russian)),
                         [](const auto& param) {
                           return param.param == static_cast<std::size_t>(Language::English)
                                      ? std::string("English")
                                      : std::string("Russian");
                         });

}  // namespace
}  // namespace cltutor
