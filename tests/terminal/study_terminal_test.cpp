// The terms study in a real terminal: the exercise list, its pointer and the
// answer window arrive as drawn, in their colours, and follow the keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

// The pane is 100x30: the 80x25 screen starts at column 10, row 2.
constexpr int kPaneWidth = 100, kPaneHeight = 30;
const Origin kScreen = OriginIn(kPaneWidth, kPaneHeight);

constexpr int kLightGreen = 10, kWhite = 15, kMagenta = 5;

std::string Cell(const std::vector<PaneRow>& rows, int column, int row, int length) {
  const auto r = static_cast<std::size_t>(kScreen.row + row);
  return r < rows.size() ? RowText(rows[r], static_cast<std::size_t>(kScreen.column + column),
                                   static_cast<std::size_t>(length))
                         : std::string();
}
PaneCell At(const std::vector<PaneRow>& rows, int column, int row) {
  const auto r = static_cast<std::size_t>(kScreen.row + row);
  const auto c = static_cast<std::size_t>(kScreen.column + column);
  return r < rows.size() && c < rows[r].size() ? rows[r][c] : PaneCell{};
}

TEST(TermsStudyTerminal, TheListThePointerAndTheAnswerWindowArriveAsDrawn) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(kPaneWidth, kPaneHeight, TutorScript(dir));
  ASSERT_TRUE(pane.Started());

  // Each stage's keys, and a text that tells they have been taken: English,
  // the name, "Complete reduction", "Do it Yourself".
  struct Stage {
    std::vector<std::string> keys;
    std::string shown;
  };
  const std::vector<Stage> toList = {
      {{}, "алгоpитма"},
      {{"Enter"}, "Вы можете"},
      {{"Enter"}, "English"},
      {{"Down", "Enter"}, "Name ?"},
      {{"Ann", "Enter"}, "Point paragraf"},
      {{"Down", "Down", "Enter"}, "Do it Yourself"},
      {{"Down", "Down", "Enter"}, "B(BS)Bxyzu"},
  };
  for (const Stage& stage : toList) {
    if (!stage.keys.empty()) pane.SendKeys(stage.keys);
    ASSERT_TRUE(pane.WaitForText(stage.shown)) << pane.Capture();
  }
  EXPECT_NE(pane.Capture().find("TERMS REDUCTION STUDY"), std::string::npos);

  auto rows = pane.CaptureStyled();
  EXPECT_EQ(Cell(rows, 7, 9, 17), "╔═══════════════╗");
  EXPECT_EQ(Cell(rows, 7, 10, 17), "║ S(KS)Kxyz     ║");
  EXPECT_EQ(Cell(rows, 25, 10, 13), "<───────────┘");
  EXPECT_EQ(At(rows, 25, 10).fore, kLightGreen);
  EXPECT_EQ(Cell(rows, 37, 7, 1), "│");
  EXPECT_EQ(Cell(rows, 37, 4, 14), "┌────────────║");
  EXPECT_EQ(Cell(rows, 50, 3, 21), "╔═════ ANSWER ══════╗");
  // DoItYourself: the answer field waits on the first row, white on magenta.
  EXPECT_EQ(At(rows, 52, 4).back, kMagenta);
  EXPECT_EQ(Cell(rows, 12, 23, 14), "F1 change mode");

  // Down: the second item, the pointer one row lower.
  pane.SendKeys({"Down"});
  ASSERT_TRUE(pane.WaitFor([&](const std::string&) {
    return Cell(pane.CaptureStyled(), 25, 11, 13) == "<───────────┘";
  })) << pane.Capture();
  rows = pane.CaptureStyled();
  EXPECT_EQ(Cell(rows, 25, 10, 12), "            ");
  EXPECT_EQ(Cell(rows, 37, 10, 1), "│");

  // The first step answered right: the line stays, the score shows 5.
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Esc Exit")) << pane.Capture();
  pane.SendKeys({"BBSx(KKx)yz", "Enter"});
  ASSERT_TRUE(pane.WaitForText("Score")) << pane.Capture();
  rows = pane.CaptureStyled();
  EXPECT_EQ(Cell(rows, 50, 4, 21), "║ BBSx(KKx)yz       ║");
  EXPECT_EQ(At(rows, 52, 4).fore, kWhite);
  EXPECT_EQ(Cell(rows, 7, 3, 10), "╔ Score ═╗");
  EXPECT_EQ(Cell(rows, 9, 4, 1), "5");
  EXPECT_EQ(At(rows, 52, 5).back, kMagenta);  // the next answer's field

  // Esc in the answer leaves the topic; Esc on the first page ends the tutor.
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 0);
  EXPECT_EQ(dir.Read("lab.txt"), "Ann        5\r\n");
}

}  // namespace
}  // namespace cltutor::testing
