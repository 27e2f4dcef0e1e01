// Texts, terms and definitions in fields of a fixed width: padded, or cut
// with the cut mark in their last cell.
#include "topics/kit/fields.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/scripted_console.h"
#include "terms/term_model.h"

namespace cltutor {
namespace {

TEST(Fields, ATextOneCharacterLongerThanItsFieldEndsWithTheCutMark) {
  EXPECT_EQ(FieldText("ab", 3), "ab ");
  EXPECT_EQ(FieldText("abc", 3), "abc");
  EXPECT_EQ(FieldText("abcd", 3), "ab>");
  EXPECT_EQ(FieldText("abcdefgh", 3), "ab>");
}

TEST(Fields, ADefinitionOneCharacterLongerThanItsFieldShowsTheCutMark) {
  ScriptedConsole console;
  StartScreen(console);
  ResetEngine();
  InitCombinators();
  const CombinatorEntry* s = nullptr;
  ASSERT_TRUE(FindCombinator('S', s));
  OpenWindow(WindowSpec{.Left = 1, .Top = 1, .Right = 40, .Bottom = 5});
  WriteDefinitionField(*s, 3, 2, 14);  // "S abc = ac(bc)" fits
  EXPECT_EQ(FrameText(ComposedScreen(), 3, 2, 15), "S abc = ac(bc) ");
  WriteDefinitionField(*s, 3, 2, 13);  // one character short
  EXPECT_EQ(FrameText(ComposedScreen(), 3, 2, 15), "S abc = ac(b>  ");
  StopScreen();
}

}  // namespace
}  // namespace cltutor
