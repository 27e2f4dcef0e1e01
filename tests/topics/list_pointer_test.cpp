/*
 * Checks the line drawn from a list item to the answer window by reading cells of the composed
 * screen. The same call with true draws it and with false blanks it again, so both must get the
 * same column and item.
 */
#include "topics/terms_study/list_pointer.h"

#include <gtest/gtest.h>

#include "screen/scripted_console.h"

namespace cltutor::terms_study {
namespace {

// The study screen's FrameWindow: inside from screen column 4, row 2.
constexpr WindowSpec kFrame = {
    .Left = 3, .Top = 1, .Right = 75, .Bottom = 23, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 15, .FrameBack = 1};

TEST(ListPointer, JoinsTheItemRowToTheAnswerWindowAndIsErasedWithBlanks) {
  ScriptedConsole console;
  StartScreen(console);
  Window frame = OpenWindow(kFrame);

  // Inside column 22 is screen column 3 + 22 = 25, and item 2 is on row 10 + 2. The arrow is 13
  // cells long, which puts the upright at column 37.
  DrawListPointer(frame, 22, 2, true);  // kind 1, third item: screen row 12
  const ScreenImage& shown = ComposedScreen();
  EXPECT_EQ(FrameText(shown, 25, 12, 14), "<───────────┘ ");
  EXPECT_EQ(FrameText(shown, 37, 4, 14), "┌──────────── ");  // up to the AnswerWindow at 50
  for (int row = 5; row <= 11; ++row) EXPECT_EQ(FrameText(shown, 36, row, 3), " │ ") << row;
  EXPECT_EQ(FrameText(shown, 36, 13, 3), "   ");
  EXPECT_EQ(shown[12][25].attr, 0x1A);  // light green on blue
  EXPECT_EQ(shown[8][37].attr, 0x1A);
  EXPECT_EQ(CurrentWindow(), frame);

  DrawListPointer(frame, 22, 2, false);
  // Covers the whole inside, columns 4 to 74, so a remnant of any part shows.
  for (int row = 2; row <= 22; ++row)
    EXPECT_EQ(FrameText(ComposedScreen(), 4, row, 71), std::string(71, ' ')) << row;
}

TEST(ListPointer, TheFirstItemHasItsUprightOnRowsFourToEight) {
  ScriptedConsole console;
  StartScreen(console);
  Window frame = OpenWindow(kFrame);
  // Here the arrow starts at 3 + 16 = 19 and the upright is at 19 + 12 = 31.
  DrawListPointer(frame, 16, 0, true);  // kind 2: list item 0 on screen row 10
  EXPECT_EQ(FrameText(ComposedScreen(), 19, 10, 13), "<───────────┘");
  EXPECT_EQ(FrameText(ComposedScreen(), 31, 5, 1), "│");
  EXPECT_EQ(FrameText(ComposedScreen(), 31, 9, 1), "│");
  EXPECT_EQ(FrameText(ComposedScreen(), 31, 4, 1), "┌");
}

}  // namespace
}  // namespace cltutor::terms_study
