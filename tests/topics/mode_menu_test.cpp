/*
 * Runs the mode menus of three topics on a scripted console and checks what they draw, which mode
 * they leave and what they record about the mode before. RunModeMenu changes the mode and the
 * PreviousMode passed to it, so each test sets both first and compares them afterwards. The first
 * key's frame shows the menu before any key has acted; the composed screen shows what is left once
 * it has closed.
 */
#include "topics/kit/mode_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "topics/combinator_study/combinator_study_modes.h"
#include "topics/parenthesis/parenthesis_modes.h"
#include "topics/terms_study/study_modes.h"

namespace cltutor {
namespace {

using enum ExerciseMode;

constexpr std::uint8_t kWhiteOnGrey = 0x7F, kRedOnGrey = 0x74;

// The image is indexed by row first, then column, both from 0.
void ExpectAttrs(const ScreenImage& screen, int column, int row, int count, std::uint8_t attr) {
  for (int x = column; x < column + count; ++x)
    EXPECT_EQ(screen[row][x].attr, attr) << "column " << x << ", row " << row;
}

// With the frame at columns 9 and 70 and rows 22 and 24, the inside is row 23, columns 10 to 69:
// the 60 cells checked for blanks below.
constexpr WindowSpec kKeyLineSpec = {
    .Left = 9, .Top = 22, .Right = 70, .Bottom = 24, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kSingleFrame, .FrameFore = 15, .FrameBack = 1};

struct ModeCopy {
  ModeMenu menu;
  Language language;
  // Screen column of the first item; the others follow at steps of `width`. With 12 and 19 the
  // third item starts at 12 + 2 * 19 = 50.
  int column;
  int width;
  std::string_view items;  // as UTF-8
};

// The Russian copies keep a Latin p (and in two of them a Latin c).
const ModeCopy kModeCopies[] = {
    {parenthesis::kModeMenu, Language::English, 16, 16,
     "Automatic       Correct_answer  Do_it_Yourself  "},
    {parenthesis::kModeMenu, Language::Russian, 12, 19,
     "Автоматически      Исп\x70авление_ответа Само\x63тоятельно    "},
    {terms_study::kModeMenu, Language::English, 16, 16,
     "Automatic       Reduction_step  Do_it_Yourself  "},
    {terms_study::kModeMenu, Language::Russian, 12, 19,
     "Автоматически      Пошаговая_\x70едукция Само\x63тоятельно     "},
    {combinator_study::kModeMenu, Language::English, 16, 16,
     "Automatic       Reduction_step  Do_it_YourSel   "},
    {combinator_study::kModeMenu, Language::Russian, 12, 19,
     "Автоматически      Пошаговая_\x70едукция Самостоятельно     "},
};

class ModeMenuCopies : public testing::TestWithParam<ModeCopy> {};

TEST_P(ModeMenuCopies, ItemsOnTheKeyLineRowAndTheChosenMode) {
  const ModeCopy& c = GetParam();
  ScriptedConsole console("{Right}{Right}{Enter}");
  StartScreen(console);
  Window keyLine = OpenWindow(kKeyLineSpec);
  WriteText("key help");
  // Takes the current window away from the key line, so the check after the menu shows that the
  // menu selected it again.
  OpenWindow({.Left = 0, .Top = 0, .Right = 20, .Bottom = 3});
  ExerciseMode mode = DoItYourself;
  // Both fields start with values other than those expected, so a menu that left them untouched
  // would fail.
  PreviousMode previous{.beforeMenu = Automatic, .scoreShadowGiven = true};

  RunModeMenu(c.menu, keyLine, c.language, mode, previous);

  EXPECT_EQ(mode, Guided);  // from the third item round to the second
  EXPECT_EQ(previous.beforeMenu, DoItYourself);
  EXPECT_FALSE(previous.scoreShadowGiven);
  const ScreenImage& shown = console.AtKey(0).screen;
  // Converted only for its length: a Cyrillic letter is two bytes in UTF-8 but one screen cell, as
  // in CP866.
  std::string expected;
  Utf8ToCp866(c.items, expected);
  EXPECT_EQ(FrameText(shown, c.column, 23, static_cast<int>(expected.size())), c.items);
  // Before the first key the highlight is on the third item, the mode passed in.
  EXPECT_EQ(shown[23][c.column + 2 * c.width].attr, kRedOnGrey);
  EXPECT_EQ(shown[23][c.column].attr, kWhiteOnGrey);
  // Afterwards the key line is empty and current.
  EXPECT_EQ(CurrentWindow(), keyLine);
  EXPECT_EQ(FrameText(ComposedScreen(), 10, 23, 60), std::string(60, ' '));
}

INSTANTIATE_TEST_SUITE_P(Copies, ModeMenuCopies, testing::ValuesIn(kModeCopies));

// Esc closes the menu without going back to the mode it was opened with: Left has moved from the
// second item to the first, and that one stays.
TEST(ModeMenu, EscKeepsTheHighlightedMode) {
  ScriptedConsole console("{Left}{Esc}");
  StartScreen(console);
  Window keyLine = OpenWindow(kKeyLineSpec);
  ExerciseMode mode = Guided;
  PreviousMode previous;

  RunModeMenu(parenthesis::kModeMenu, keyLine, Language::Russian, mode, previous);

  EXPECT_EQ(mode, Automatic);
  EXPECT_EQ(previous.beforeMenu, Guided);
  // Only "Испpавление_ответа" was highlighted at first, not the blank after it.
  const ScreenImage& first = console.AtKey(0).screen;
  // The second item starts at 12 + 19 = 31 and its text is 18 characters long, so it ends at
  // column 48 and column 49 is the blank.
  ExpectAttrs(first, 31, 23, 18, kRedOnGrey);
  ExpectAttrs(first, 49, 23, 1, kWhiteOnGrey);
}

}  // namespace
}  // namespace cltutor
