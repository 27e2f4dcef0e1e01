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

// From the first page through the second one to the language menu.
::testing::AssertionResult PassIntroductionPages(const TmuxPane& pane) {
  const char* const shown[] = {"алгоpитма", "Вы можете", "English"};
  for (const char* text : shown) {
    if (text != shown[0]) pane.SendKeys({"Enter"});
    if (!pane.WaitForText(text)) return ::testing::AssertionFailure() << pane.Capture();
  }
  return ::testing::AssertionSuccess();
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

// The frame of a window at its screen corners: the corners, both sides and
// the bottom line as drawn (the top line holds the title).
struct Frame {
  int left, top, right, bottom;
  const char* corners;  // top-left, top-right, bottom-left, bottom-right
  const char* side;
  const char* line;
};
constexpr Frame kSingle = {0, 0, 0, 0, "┌┐└┘", "│", "─"};
constexpr Frame kDouble = {0, 0, 0, 0, "╔╗╚╝", "║", "═"};

Frame At(Frame style, int left, int top, int right, int bottom) {
  style.left = left;
  style.top = top;
  style.right = right;
  style.bottom = bottom;
  return style;
}

// Every cell of the frame that no other window covers.
void ExpectWhole(const TmuxPane& pane, const Frame& f, bool bottomCovered = false) {
  const std::string corners(f.corners);
  const auto corner = [&](int i) { return corners.substr(static_cast<std::size_t>(i) * 3, 3); };
  EXPECT_EQ(ScreenText(pane, f.left, f.top, 1), corner(0)) << f.left << "," << f.top;
  EXPECT_EQ(ScreenText(pane, f.right, f.top, 1), corner(1)) << f.right << "," << f.top;
  EXPECT_EQ(ScreenText(pane, f.left, f.bottom, 1), corner(2)) << f.left << "," << f.bottom;
  EXPECT_EQ(ScreenText(pane, f.right, f.bottom, 1), corner(3)) << f.right << "," << f.bottom;
  for (int row = f.top + 1; row < f.bottom; ++row) {
    EXPECT_EQ(ScreenText(pane, f.left, row, 1), f.side) << f.left << "," << row;
    EXPECT_EQ(ScreenText(pane, f.right, row, 1), f.side) << f.right << "," << row;
  }
  if (bottomCovered) return;
  std::string line;
  for (int col = f.left + 1; col < f.right; ++col) line += f.line;
  EXPECT_EQ(ScreenText(pane, f.left + 1, f.bottom, f.right - f.left - 1), line) << f.bottom;
}

TEST(Tutor, TheCombinatorPropertiesScreenArrivesWithEveryFrameWhole) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(100, 30, TutorScript(dir));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(PassIntroductionPages(pane));
  pane.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Name ?")) << pane.Capture();
  pane.SendKeys({"Ann", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Point paragraf")) << pane.Capture();
  pane.SendKeys({"Down", "Down", "Down", "Down", "Down", "Enter"});  // the sixth topic
  ASSERT_TRUE(pane.WaitForText("Automatic solve")) << pane.Capture();
  pane.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(pane.WaitForText("COMBINATOR PROPERTIES STUDY")) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("Correct the pattern, please")) << pane.Capture();

  // The pattern as it stands is refused: its argument name repeats.
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Duplicate argument name x")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 10, 17, 25), "Duplicate argument name x");
  EXPECT_EQ(ScreenText(pane, 52, 4, 14), "G xxx = s(ss)s");
  const Frame frames[] = {
      At(kDouble, 7, 8, 26, 12),   // NewCombsWindow
      At(kDouble, 50, 3, 70, 5),   // EnterCombWindow
      At(kDouble, 50, 8, 70, 10),  // ExpressionWindow
      At(kDouble, 7, 15, 45, 20),  // MessageWindow
      At(kDouble, 50, 13, 70, 20), // AnswerWindow
      At(kSingle, 10, 22, 70, 24), // KeyLine
  };
  for (const Frame& f : frames) ExpectWhole(pane, f);
  ExpectWhole(pane, At(kSingle, 3, 1, 75, 23), true);  // the KeyLine lies on its bottom line
  EXPECT_EQ(ScreenText(pane, 25, 1, 29), " COMBINATOR PROPERTIES STUDY ");
  EXPECT_EQ(ScreenText(pane, 7, 3, 10), "          ");  // the ScoreWindow is hidden

  // A definition of its own, an expression and a right step: the score shows.
  pane.SendKeys({"Enter", "Home", "DC", "DC", "DC", "DC", "DC", "DC", "DC", "DC", "DC", "DC", "DC",
                 "DC", "DC", "DC", "G x = x", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Combinator property is defined by")) << pane.Capture();
  pane.SendKeys({"Gab", "Enter", "ab", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Score")) << pane.Capture();
  EXPECT_EQ(ScreenText(pane, 9, 4, 2), "5 ");
  ExpectWhole(pane, At(kDouble, 7, 3, 16, 5));
  for (const Frame& f : frames) ExpectWhole(pane, f);

  // The end of the reduction, Esc in the next definition, Esc on the first page.
  pane.SendKeys({"x"});
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 0);
  EXPECT_EQ(dir.Read("lab.txt"), "Ann        5\r\n");
}

}  // namespace
}  // namespace cltutor::testing
