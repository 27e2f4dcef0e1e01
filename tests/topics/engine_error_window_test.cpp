#include "topics/kit/engine_error_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/scripted_console.h"
#include "terms/engine_messages.h"

namespace cltutor {
namespace {

// A message window whose inside is `width` by `height` cells, its top-left
// inside cell at screen column 11, row 6.
class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(console); }
  void TearDown() override {
    binding.reset();
    StopScreen();
  }

  Window Open(int width, int height, Language language = Language::English) {
    WindowSpec s;
    s.Left = 10;
    s.Top = 5;
    s.Right = static_cast<std::uint16_t>(10 + width + 1);
    s.Bottom = static_cast<std::uint16_t>(5 + height + 1);
    s.TextFore = 15;
    s.TextBack = 5;
    s.Framed = true;
    s.FrameChars = kDoubleFrame;
    s.FrameFore = 15;
    s.FrameBack = 5;
    Window w = OpenWindow(s);
    binding.reset();
    binding.emplace(w, language);
    return w;
  }

  // Inside row `row` (1-based) of the window, as UTF-8.
  static std::string Row(int row, int width) { return FrameText(ComposedScreen(), 11, 5 + row, width); }

  ScriptedConsole console;
  std::optional<EngineErrorWindow> binding;
};

TEST_F(MessageWindowTest, ShortMessageOnRowTwoFromColumnThree) {
  Window w = Open(24, 5);
  SelectWindow(ScreenWindow());
  ShowEngineError(3, ";");
  EXPECT_EQ(CurrentWindow(), w);  // the error window stays current
  EXPECT_EQ(Row(1, 24), std::string(24, ' '));
  EXPECT_EQ(Row(2, 24), "  Invalid symbol ;      ");
  EXPECT_EQ(Row(3, 24), std::string(24, ' '));
}

TEST_F(MessageWindowTest, LongMessageBreaksAtTheBlank) {
  Open(24, 5);
  ShowEngineError(2, "x");
  EXPECT_EQ(Row(2, 24), "  Position beyond string");
  EXPECT_EQ(Row(3, 24), "   range x              ");
}

TEST_F(MessageWindowTest, RussianMessageFourteen) {
  Open(24, 5, Language::Russian);
  ShowEngineError(14, "");
  // Broken at the last blank before position 22; the p is the Latin letter.
  EXPECT_EQ(Row(2, 24), "  Лишняя откpывающая    ");
  EXPECT_EQ(Row(3, 24), "   скобка               ");
}

TEST_F(MessageWindowTest, ClearsWhatWasThere) {
  Open(24, 5);
  ShowEngineError(5, "lx.");
  ShowEngineError(3, ";");
  EXPECT_EQ(Row(2, 24), "  Invalid symbol ;      ");
  EXPECT_EQ(Row(3, 24), std::string(24, ' '));
}

struct PlacementCase {
  int width, height;
  std::uint16_t code;
  std::vector<std::string> rows;  // every inside row
};

class Placement : public MessageWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, FollowsTheWindowSize) {
  const PlacementCase& c = GetParam();
  Open(c.width, c.height);
  ShowEngineError(c.code, "p");
  for (int r = 1; r <= c.height; ++r) EXPECT_EQ(Row(r, c.width), c.rows[r - 1]) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Placement,
    ::testing::Values(
        PlacementCase{24, 1, 3, {"  Invalid symbol p      "}},
        PlacementCase{24, 1, 2, {"  Position beyond string"}},  // only line 1; the rest is cut
        PlacementCase{24, 2, 2, {"  Position beyond string", "   range p              "}},
        PlacementCase{24, 2, 3, {std::string(24, ' '), "  Invalid symbol p      "}},
        PlacementCase{12, 3, 2, {" p          ", "            ", "            "}},  // too long: only the parameter
        PlacementCase{16, 3, 2, {" p" + std::string(14, ' '), std::string(16, ' '), std::string(16, ' ')}},  // exactly 2w
        PlacementCase{16, 3, 3, {"                ", "  Invalid       ", "   symbol p     "}}));

TEST_F(MessageWindowTest, ClosedWindowIsLeftAloneAndTheErrorRecorded) {
  Window other = Open(30, 3);
  Window w = Open(24, 5);
  CloseWindow(w);
  SelectWindow(other);
  MoveCursor(1, 1);
  WriteText("kept");
  ShowEngineError(3, ";");
  EXPECT_EQ(CurrentWindow(), other);
  EXPECT_EQ(Row(1, 4), "kept");
  EXPECT_EQ(LastEngineError()->code, 3);
}

TEST_F(MessageWindowTest, AnOverLongMessageLeavesTheFrameWhole) {
  // As error 7 in a message window: the existing definition does not fit
  // after the message, goes to the next row and still runs past the last
  // inside column there.
  Open(24, 5);
  const ScreenImage before = ComposedScreen();
  ShowEngineError(7, "G abcdefghij = j(ihgfedcba)");
  const ScreenImage& after = ComposedScreen();
  for (int y = 5; y <= 11; ++y) {
    for (int x = 10; x <= 35; ++x) {
      if (x == 10 || x == 35 || y == 5 || y == 11) {
        EXPECT_EQ(after[y][x], before[y][x]) << "frame cell " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(Row(2, 24), "  Duplicate combinator  ");
  EXPECT_EQ(Row(3, 24), "   name" + std::string(17, ' '));
  EXPECT_EQ(Row(4, 24), "  G abcdefghij = j(ihgfe");
}

TEST_F(MessageWindowTest, AParameterThatDoesNotFitAfterTheMessageGoesToTheNextRow) {
  Open(37, 4);  // as the MessageWindow of the combinator study
  ShowEngineError(7, "S abc = ac(bc)");
  EXPECT_EQ(Row(2, 37), "  Duplicate combinator name" + std::string(10, ' '));
  EXPECT_EQ(Row(3, 37), "  S abc = ac(bc)" + std::string(21, ' '));
  ShowEngineError(7, "K ab = a");  // fits after the message
  EXPECT_EQ(Row(2, 37), "  Duplicate combinator name K ab = a ");
}

TEST_F(MessageWindowTest, TheBindingEndsWithItsScope) {
  Open(24, 5);
  binding.reset();
  ShowEngineError(3, ";");
  EXPECT_EQ(Row(2, 24), std::string(24, ' '));
  EXPECT_EQ(LastEngineError()->code, 3);
}

}  // namespace
}  // namespace cltutor
