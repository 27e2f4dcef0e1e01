#include "terms/engine_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/cp866.h"
#include "screen/scripted_console.h"
#include "term_test_support.h"

namespace cltutor::testing {
namespace {

// A message window whose inside is `width` by `height` cells, its top-left
// inside cell at screen column 11, row 6.
class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(console); }
  void TearDown() override {
    SetEngineErrorWindow(Window{});
    SetEngineLanguage(Language::English);
    StopScreen();
  }

  Window Open(int width, int height) {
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
    SetEngineErrorWindow(w);
    return w;
  }

  // Inside row `row` (1-based) of the window, as UTF-8.
  static std::string Row(int row, int width) { return FrameText(ComposedScreen(), 11, 5 + row, width); }

  ScriptedConsole console;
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
  Open(24, 5);
  SetEngineLanguage(Language::Russian);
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
  Window w = Open(24, 5);
  Window other = Open(30, 3);
  SetEngineErrorWindow(w);
  CloseWindow(w);
  SelectWindow(other);
  MoveCursor(1, 1);
  WriteText("kept");
  ShowEngineError(3, ";");
  EXPECT_EQ(CurrentWindow(), other);
  EXPECT_EQ(Row(1, 4), "kept");
  EXPECT_EQ(LastEngineError()->code, 3);
}

TEST(EngineMessages, TextsInBothLanguages) {
  const std::string_view english[] = {"Stack Overflow",
                                      "Position beyond string range",
                                      "Invalid symbol",
                                      "None argument place found",
                                      "Invalid term",
                                      "Combinator name missing",
                                      "Duplicate combinator name",
                                      "Too many argument places",
                                      "Duplicate argument name",
                                      "Invalid argument name",
                                      "No argument place found",
                                      "Not right parenthesis",
                                      "Failor expression",
                                      "To many left parenthesis"};
  // The Latin p of these texts is kept as it is.
  const std::string_view russian[] = {
      "Пеpеполнение стека теpмов",   "Позиция за пpеделами стpоки", "Недопустиный символ",
      "Пpопущены аpгументные места", "Недопустимый теpм",           "Пpопущено имя комбинатоpа",
      "Дублиpуется имя комбинатоpа", "Слишком много аpгументов",    "Дублиpуется имя аpгумента",
      "Недопустимое имя аpгумента",  "Не найдены аpгументные места", "Невеpно pасставлены скобки",
      "Невеpно задано выpажение",    "Лишняя откpывающая скобка"};
  for (std::uint16_t code = 1; code <= 14; ++code) {
    EXPECT_EQ(EngineMessage(code, Language::English), english[code - 1]);
    EXPECT_EQ(Cp866ToUtf8(EngineMessage(code, Language::Russian)), russian[code - 1]);
  }
  EXPECT_EQ(EngineMessage(1, Language::Russian).substr(0, 4), std::string_view("\x8F\xA5p\xA5"));
  EXPECT_TRUE(EngineMessage(0, Language::English).empty());
  EXPECT_TRUE(EngineMessage(15, Language::Russian).empty());
}

TEST(EngineMessages, WithoutAWindowTheErrorIsRecorded) {
  SetEngineErrorWindow(Window{});
  ClearEngineError();
  EXPECT_FALSE(LastEngineError().has_value());
  ShowEngineError(9, std::string_view("x\0yz", 4));
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 9);
  EXPECT_EQ(LastEngineError()->parameter, "x");  // up to the first NUL
  EXPECT_EQ(EngineErrorCount(), 1u);
  ClearEngineError();
  EXPECT_EQ(EngineErrorCount(), 0u);
}

}  // namespace
}  // namespace cltutor::testing
