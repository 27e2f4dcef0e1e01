// The combinator-properties screen in a real terminal: its light grey
// backdrop covers the whole screen, the last column and the last row too.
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
constexpr int kLightGrey = 7;

int BackAt(const std::vector<PaneRow>& rows, int column, int row) {
  const auto r = static_cast<std::size_t>(kScreen.row + row);
  const auto c = static_cast<std::size_t>(kScreen.column + column);
  return r < rows.size() && c < rows[r].size() ? rows[r][c].back : -2;
}

TEST(CombinatorStudyTerminal, TheGreyBackdropReachesTheLastColumnAndRow) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  // A type without background colour erase: curses writes every blank cell,
  // where with it a row of blanks is erased and tmux captures no cells there.
  TmuxPane pane(kPaneWidth, kPaneHeight, TutorScript(dir), "tmux-256color");
  ASSERT_TRUE(pane.Started());

  // English, the name, the last topic, Automatic.
  struct Stage {
    std::vector<std::string> keys;
    std::string shown;
  };
  const std::vector<Stage> toTopic = {
      {{}, "алгоpитма"},
      {{"Enter"}, "Вы можете"},
      {{"Enter"}, "English"},
      {{"Down", "Enter"}, "Name ?"},
      {{"Ann", "Enter"}, "Point paragraf"},
      // The sixth topic, counted from the first, so that a topic added after
      // it changes nothing here.
      {{"Down", "Down", "Down", "Down", "Down", "Enter"}, "Do it Yourself"},
      {{"Enter"}, "COMBINATOR PROPERTIES STUDY"},
  };
  for (const Stage& stage : toTopic) {
    if (!stage.keys.empty()) pane.SendKeys(stage.keys);
    ASSERT_TRUE(pane.WaitForText(stage.shown)) << pane.Capture();
  }

  const std::vector<PaneRow> rows = pane.CaptureStyled();
  for (int row = 0; row < 25; ++row) {
    EXPECT_EQ(BackAt(rows, 0, row), kLightGrey) << "column 0, row " << row;
    EXPECT_EQ(BackAt(rows, 79, row), kLightGrey) << "column 79, row " << row;
  }
  // Past the screen the backdrop ends.
  EXPECT_NE(BackAt(rows, 80, 12), kLightGrey);
  EXPECT_NE(BackAt(rows, 0, 25), kLightGrey);

  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 0);
}

}  // namespace
}  // namespace cltutor::testing
