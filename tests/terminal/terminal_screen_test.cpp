// The demo on real terminal types under tmux: CP866 arrives as the right
// Unicode characters at the right cells, PC colours as the right terminal
// colours, and the screen follows the size of the terminal.
#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"

namespace cltutor::testing {
namespace {

struct Look {
  int fore, back;
  bool bold, reverse;
};

struct TerminalCase {
  const char* term;
  Look window;   // white on blue
  Look keyLine;  // black on light grey
  friend void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.term; }
};

class ScreenOnTerminal : public ::testing::TestWithParam<TerminalCase> {};

std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void ExpectLook(const PaneCell& cell, const Look& look, const char* what) {
  EXPECT_EQ(cell.fore, look.fore) << what;
  EXPECT_EQ(cell.back, look.back) << what;
  EXPECT_EQ(cell.bold, look.bold) << what;
  EXPECT_EQ(cell.reverse, look.reverse) << what;
}

// Started in the C locale: the console must still find a UTF-8 one.
TEST_P(ScreenOnTerminal, DrawsCp866AsUnicodeInPcColoursCentred) {
  CLTUTOR_REQUIRE_TMUX();
  const TerminalCase& c = GetParam();
  auto pane = StartDemo(100, 30, c.term, "LC_ALL=C LANG=C; export LC_ALL LANG; ");
  const Origin at = OriginIn(100, 30);
  std::vector<PaneRow> rows;
  ASSERT_TRUE(Eventually([&] {
    rows = pane->CaptureStyled();
    return rows.size() >= 30 && RowText(rows[at.row + 24], at.column, 7) == " q Quit";
  })) << pane->Capture();

  // The screen's cells from column, row read `expected`.
  auto ExpectAt = [&](int column, int row, const std::string& expected) {
    EXPECT_EQ(RowText(rows[static_cast<std::size_t>(at.row + row)],
                      static_cast<std::size_t>(at.column + column), CodePoints(expected)),
              expected)
        << "at column " << column << ", row " << row;
  };
  // The double frame of the window 2,1 - 77,21 with its centred title.
  ExpectAt(2, 1, "╔════════════════════════════");
  ExpectAt(31, 1, kTitle);
  ExpectAt(48, 1, "═════════════════════════════");
  ExpectAt(77, 1, "╗");
  ExpectAt(2, 12, "║");
  ExpectAt(2, 21, "╚══");
  ExpectAt(77, 21, "╝");
  // Box drawing, shades, PC arrows (control codes 24 to 27) and Cyrillic.
  ExpectAt(5, 3, "Рамки:     ╔═╦═╗ ┌─┬─┐ ╒═╤═╕ ╓─╥─╖  ░▒▓█▄▀▌▐  ↑↓→←");
  ExpectAt(5, 6, "Кириллица: АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЁЎЄЇ");
  ExpectAt(5, 7, "           абвгдежзийклмнопрстуфхцчшщъыьэюя ёўєї");
  // Nothing outside the 80x25 screen.
  EXPECT_EQ(RowText(rows[0], 0, 100), std::string(100, ' '));
  EXPECT_EQ(RowText(rows[static_cast<std::size_t>(at.row + 12)], 0, static_cast<std::size_t>(at.column)),
            std::string(static_cast<std::size_t>(at.column), ' '));

  ExpectLook(rows[static_cast<std::size_t>(at.row + 1)][static_cast<std::size_t>(at.column + 2)],
             c.window, "frame corner");
  ExpectLook(rows[static_cast<std::size_t>(at.row + 6)][static_cast<std::size_t>(at.column + 5)],
             c.window, "Cyrillic text");
  ExpectLook(rows[static_cast<std::size_t>(at.row + 24)][static_cast<std::size_t>(at.column + 1)],
             c.keyLine, "key line");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, ScreenOnTerminal,
    ::testing::Values(
        // 256 colours: PC 15 is bright white, PC 1 blue, PC 7 light grey.
        TerminalCase{"xterm-256color", {15, 4, false, false}, {0, 7, false, false}},
        // 8 colours: bright white is white in bold.
        TerminalCase{"screen", {7, 4, true, false}, {0, 7, false, false}},
        // No colours: bright text bold, light backgrounds reversed.
        TerminalCase{"xterm-mono", {-1, -1, true, false}, {-1, -1, false, true}}),
    [](const auto& test) { return TerminalTestName(test.param.term); });

// Too small a terminal gets the request instead of a cut screen; every
// resize redraws the whole screen centred anew.
TEST(ScreenOnTerminal, AsksForALargerTerminalAndRedrawsAfterResizes) {
  CLTUTOR_REQUIRE_TMUX();
  TmuxPane pane(60, 20, "exec '" + kDemo + "'");
  ASSERT_TRUE(pane.Started());
  const std::string request = "Please enlarge the terminal to at least 80x25";
  ASSERT_TRUE(pane.WaitForText(request)) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("Проверка"), std::string::npos) << pane.Capture();

  auto frameAt = [&](int width, int height) {
    const Origin at = OriginIn(width, height);
    return pane.WaitFor([&](const std::string&) {
      auto rows = pane.CaptureStyled();
      return rows.size() >= static_cast<std::size_t>(height) &&
             RowText(rows[static_cast<std::size_t>(at.row + 1)], static_cast<std::size_t>(at.column + 2), 2) ==
                 "╔═" &&
             RowText(rows[static_cast<std::size_t>(at.row + 24)], static_cast<std::size_t>(at.column), 7) ==
                 " q Quit";
    });
  };
  pane.Resize(100, 30);
  ASSERT_TRUE(frameAt(100, 30)) << pane.Capture();
  EXPECT_EQ(pane.Capture().find(request), std::string::npos);
  pane.Resize(86, 27);
  ASSERT_TRUE(frameAt(86, 27)) << pane.Capture();

  pane.Resize(80, 24);
  ASSERT_TRUE(pane.WaitForText(request)) << pane.Capture();
  pane.Resize(80, 25);
  ASSERT_TRUE(frameAt(80, 25)) << pane.Capture();
}

}  // namespace
}  // namespace cltutor::testing
