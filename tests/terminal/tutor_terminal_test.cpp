// The built tutor in a real terminal: the introduction, the menus, the
// journal and the name prompt arrive as drawn, and every way out gives the
// terminal back as it was.
#include <string>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

// The pane is 100x30: the 80x25 screen starts at column 10, row 2.
constexpr int kLeft = 10, kTop = 2;

std::string ScreenText(const TmuxPane& pane, int column, int row, int length) {
  const auto rows = pane.CaptureStyled();
  if (static_cast<std::size_t>(kTop + row) >= rows.size()) return {};
  return RowText(rows[kTop + row], kLeft + column, length);
}

// The tutor has ended with status 0 and left the terminal modes as it found them.
void ExpectEndedWell(const TmuxPane& pane, const TempDir& dir) {
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 0);
  const auto before = dir.Read("before");
  ASSERT_TRUE(before.has_value());
  EXPECT_EQ(dir.Read("after"), before);
}

TEST(Tutor, RunsFromTheIntroductionToTheJournal) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir, "Zed        30\r\n");
  TmuxPane pane(100, 30, TutorScript(dir));
  ASSERT_TRUE(pane.Started());

  ASSERT_TRUE(pane.WaitForText("ОБУЧАЮЩАЯ СИСТЕМА")) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 30, 7, 19), " ОБУЧАЮЩАЯ СИСТЕМА ");
  EXPECT_EQ(ScreenText(pane, 14, 9, 30), "-  демонстpация основных идей;");
  EXPECT_EQ(ScreenText(pane, 30, 13, 22), "КОМБИНАТОРНОЙ ЛОГИКЕ -");
  EXPECT_EQ(ScreenText(pane, 3, 1, 3), "╔ ═");

  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Вы можете")) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("English")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 36, 12, 9), " Русский ");
  EXPECT_EQ(ScreenText(pane, 36, 13, 9), " English ");

  pane.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Name ?")) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("make choise")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 43, 4, 18), "┌──────────┬─────┐");
  EXPECT_EQ(ScreenText(pane, 43, 5, 18), "│ Zed      │ 30  │");

  pane.SendKeys({"Ann", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Point paragraf")) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("following abbreviated l-terms")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 21, 9, 27), " Parenthesis in combinators");
  EXPECT_EQ(ScreenText(pane, 34, 17, 9), " Explain ");

  // Back out: the topic and mode menus accept their highlighted items, Esc at
  // the topic's start key leaves it, Esc on the first page ends the program.
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Automatic solve")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("PARENTHESIS RESTORE")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});

  ExpectEndedWell(pane, dir);
  EXPECT_EQ(dir.Read("lab.txt"), "Zed        30\r\nAnn        0\r\n");
}

TEST(Tutor, TheReductionStepGridAndATypedHint) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir.File("lab.txt"), "");
  // Every combinator with the same exercise, so that the hint is known
  // whatever the draw.
  std::string exercises;
  for (const char* letter : {"B", "C", "S", "W", "I", "K"}) {
    exercises += std::string(letter) + "\r\n";
    for (int i = 0; i < 5; ++i) exercises += "  S(Kx)yz         Kxz(yz)\r\n";
  }
  WriteFile(dir.File("cmb.txt"), exercises);
  TmuxPane pane(100, 30, TutorScript(dir));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Вы можете")) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("English")) << pane.Capture();
  pane.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(pane.WaitForText("make choise")) << pane.Capture();
  pane.SendKeys({"Ann", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Point paragraf")) << pane.Capture();
  pane.SendKeys({"Down", "Enter"});

  ASSERT_TRUE(pane.WaitForText("Step reduce")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 3, 1, 6), "┌┬┬┬┬┬");
  EXPECT_EQ(ScreenText(pane, 3, 2, 6), "├┼┼┼┼┼");
  EXPECT_EQ(ScreenText(pane, 70, 23, 6), "┴┴┴┴┴┘");
  EXPECT_EQ(ScreenText(pane, 9, 10, 7), "S(Kx)yz");
  const PaneCell grid = pane.CaptureStyled()[kTop + 12][kLeft + 50];
  EXPECT_EQ(grid.ch, U'┼');
  EXPECT_EQ(grid.back, 7);  // light grey

  // An empty answer types the hint out in the rule window.
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Rule")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 48, 17, 14), "S abc = ac(bc)");
  ASSERT_TRUE(pane.WaitForText("S(Kx)yz = Kxz(yz)")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 48, 18, 17), "S(Kx)yz = Kxz(yz)");

  // Esc ends the topic with its grade, a key goes back to the introduction.
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("You can hardly understand something")) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ExpectEndedWell(pane, dir);
  EXPECT_EQ(dir.Read("lab.txt"), "Ann        0\r\n");
}

}  // namespace
}  // namespace cltutor::testing
