/*
 * Runs menus on scripted keys and checks the selection, the key that ended them and the attributes
 * on the screen. OpenMenu draws the items in a window of their own; RunMenu then marks the
 * selected one and reads keys until one from the caller's exit set comes, giving back that key's
 * scan code and, through its reference argument, the selection. RunListLoop does the same and also
 * tells its hooks when to move a pointer. Hooks may select other windows, and both loops return to
 * the menu's window afterwards.
 */
#include "screen/menus.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/cp866.h"

#include "screen/screen_services.h"
#include "screen/scripted_console.h"

namespace cltutor {
namespace {

// In an attribute byte the high digit is the background and the low digit the foreground: 0x7B is
// colour 11 on 7. The framed menu marks an item with 0x7B, the mode line with 0x74.
constexpr std::uint8_t kWhiteOnGrey = 0x7F, kCyanOnGrey = 0x7B, kRedOnGrey = 0x74,
                       kBlackOnGrey = 0x70, kWhiteOnBlack = 0x0F;

// The items have no separator: each takes exactly the field width, padded with blanks, so item 1
// starts at character 19 with the blank before "second".
constexpr auto kTopics = Cp866(" first item         second             third              ");
// Underscores join the words of an item, as the highlight of a side-by-side menu ends at the first
// blank.
constexpr auto kModes = Cp866("Automatic       Correct_answer  Do_it_Yourself  ");

// A framed vertical menu of three fields of 19 at 50,5: inside 51,6 - 69,8.
Menu OpenVertical() { return OpenMenu(50, 5, true, 3, 19, kFramedMenuStyle, kTopics); }
// The mode line at 16,23: fields of 16 from column 16.
Menu OpenSideBySide() { return OpenMenu(16, 23, false, 3, 16, kModeLineStyle, kModes); }

void ExpectAttrs(const ScreenImage& screen, int column, int row, int count, std::uint8_t attr) {
  for (int x = column; x < column + count; ++x)
    EXPECT_EQ(screen[row][x].attr, attr) << "column " << x << ", row " << row;
}

TEST(Menu, VerticalMenuIsFramedAndHighlightsTheWholeRow) {
  ScriptedConsole console("{Down}{Enter}");
  StartScreen(console);
  Menu menu = OpenVertical();
  EXPECT_EQ(CurrentWindow(), menu.MenuWindow);
  std::uint16_t selection = 0;

  EXPECT_EQ(RunMenu(selection, menu, kEscEnter), scan::Enter);

  EXPECT_EQ(selection, 1);
  const ScreenImage& first = console.AtKey(0).screen;
  EXPECT_EQ(FrameText(first, 50, 5, 21), "╔═══════════════════╗");
  EXPECT_EQ(FrameText(first, 50, 6, 21), "║ first item        ║");
  EXPECT_EQ(FrameText(first, 50, 9, 21), "╚═══════════════════╝");
  ExpectAttrs(first, 50, 5, 21, kBlackOnGrey);
  ExpectAttrs(first, 51, 6, 19, kCyanOnGrey);  // blanks included
  ExpectAttrs(first, 51, 7, 19, kWhiteOnGrey);
  const ScreenImage& last = console.Screen();
  ExpectAttrs(last, 51, 6, 19, kWhiteOnGrey);
  ExpectAttrs(last, 51, 7, 19, kCyanOnGrey);
  ExpectAttrs(last, 51, 8, 19, kWhiteOnGrey);
}

TEST(Menu, SideBySideHighlightStopsAtTheFirstBlank) {
  ScriptedConsole console("{Right}{Enter}");
  StartScreen(console);
  Menu menu = OpenSideBySide();
  std::uint16_t selection = 0;

  RunMenu(selection, menu, kEscEnter);

  const ScreenImage& first = console.AtKey(0).screen;
  EXPECT_EQ(FrameText(first, 16, 23, 48), "Automatic       Correct_answer  Do_it_Yourself  ");
  ExpectAttrs(first, 16, 23, 9, kRedOnGrey);     // "Automatic"
  ExpectAttrs(first, 25, 23, 39, kWhiteOnGrey);  // its blanks and the rest
  const ScreenImage& screen = console.Screen();
  ExpectAttrs(screen, 16, 23, 16, kWhiteOnGrey);
  // Item 1 starts at 16 + 16 = 32; its 14 characters end at 45, and the two padding blanks from 46
  // on keep the normal attribute.
  ExpectAttrs(screen, 32, 23, 14, kRedOnGrey);  // "Correct_answer"
  ExpectAttrs(screen, 46, 23, 18, kWhiteOnGrey);
  // Columns inside a window count from 1, so the item that starts 16 cells in has column 17.
  EXPECT_EQ(CursorColumn(), 17);  // the item's first cell
}

TEST(Menu, MonochromeDisplayOverridesTheStyle) {
  ScriptedConsole console("{Enter}");
  console.SetMonochrome(true);
  StartScreen(console);
  Menu menu = OpenVertical();
  std::uint16_t selection = 2;

  RunMenu(selection, menu, kEscEnter);

  // In colour the marked row differs only in its foreground, 0x7B against 0x7F; here its
  // background changes as well, 0x70 against 0x0F.
  EXPECT_EQ(menu.NormalAttr, kWhiteOnBlack);
  EXPECT_EQ(menu.HighAttr, kBlackOnGrey);
  ExpectAttrs(console.Screen(), 50, 5, 21, kBlackOnGrey);  // frame
  ExpectAttrs(console.Screen(), 51, 6, 19, kWhiteOnBlack);
  ExpectAttrs(console.Screen(), 51, 8, 19, kBlackOnGrey);
}

struct MoveCase {
  const char* what;
  bool vertical;
  std::uint16_t start;
  std::string_view keys;
  std::uint16_t selection;
  std::uint8_t exitCode;
};

const MoveCase kMoves[] = {
    {"Down on the last wraps to the first", true, 2, "{Down}{Enter}", 0, scan::Enter},
    {"Up on the first wraps to the last", true, 0, "{Up}{Enter}", 2, scan::Enter},
    {"Right on the last wraps to the first", false, 2, "{Right}{Enter}", 0, scan::Enter},
    {"Left on the first wraps to the last", false, 0, "{Left}{Enter}", 2, scan::Enter},
    {"one step per extended key", true, 0, "{Down}{Down}{Up}{Enter}", 1, scan::Enter},
    {"Esc ends with the highlighted item", true, 0, "{Down}{Esc}", 1, scan::Esc},
    {"Esc ends a side-by-side menu the same", false, 1, "{Right}{Esc}", 2, scan::Esc},
    {"Left and Right do nothing in a vertical menu", true, 1, "{Left}{Right}{Enter}", 1,
     scan::Enter},
    {"Up and Down do nothing side by side", false, 1, "{Up}{Down}{Enter}", 1, scan::Enter},
    {"other keys are ignored", true, 0, "x{F1}{Home}{Bksp} {Enter}", 0, scan::Enter},
    {"a selection beyond the last starts at the last", true, 7, "{Enter}", 2, scan::Enter},
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.what; }

class MenuMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(MenuMoves, SelectionAndExitKey) {
  const MoveCase& c = GetParam();
  ScriptedConsole console(c.keys);
  StartScreen(console);
  Menu menu = c.vertical ? OpenVertical() : OpenSideBySide();
  std::uint16_t selection = c.start;

  EXPECT_EQ(RunMenu(selection, menu, kEscEnter), c.exitCode);

  EXPECT_EQ(selection, c.selection);
  EXPECT_EQ(console.KeysLeft(), 0U);
  // Exactly the final item is highlighted.
  for (std::uint16_t i = 0; i < 3; ++i) {
    // One cell for each item is enough: the first cell is marked in both kinds of menu, at columns
    // 16, 32 and 48 side by side or at rows 6 to 8 in the framed menu.
    const int column = c.vertical ? 51 : 16 + 16 * i;
    const int row = c.vertical ? 6 + i : 23;
    EXPECT_EQ(console.Attr(column, row), i == c.selection ? menu.HighAttr : menu.NormalAttr)
        << "item " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuMoves, testing::ValuesIn(kMoves));

TEST(Menu, ExitKeysAreTheCallersSet) {
  ScriptedConsole console("{Enter}{F1}");
  StartScreen(console);
  Menu menu = OpenVertical();
  std::uint16_t selection = 0;

  // Enter is not in this set, so it is passed over like other keys without a meaning and the loop
  // goes on to F1.
  EXPECT_EQ(RunMenu(selection, menu, ExitKeys{scan::F1}), scan::F1);
  EXPECT_EQ(console.KeysLeft(), 0U);
}

TEST(Menu, HooksSeeEveryMoveAndTheOtherKeys) {
  ScriptedConsole console("{Down}{F1}{Up}{Up}x{Enter}");
  StartScreen(console);
  Window panel = OpenWindow({.Left = 2, .Top = 2, .Right = 30, .Bottom = 4});
  Menu menu = OpenVertical();
  std::vector<std::uint16_t> moves;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> others;
  MenuHooks hooks;
  hooks.afterMove = [&](std::uint16_t s) {
    moves.push_back(s);
    SelectWindow(panel);  // as an explanation panel does
    ClearWindow();
    WriteText("explaining " + std::to_string(s));
  };
  hooks.extraKey = [&](std::uint8_t code, std::uint16_t s) {
    // afterMove left the panel as the current window; RunMenu must have selected the menu again
    // before it hands a key on.
    EXPECT_EQ(CurrentWindow(), menu.MenuWindow);
    others.emplace_back(code, s);
  };
  std::uint16_t selection = 0;

  RunMenu(selection, menu, kEscEnter, hooks);

  // The first 0 comes before any key, which fills the panel from the start. Down gives 1, Up gives
  // 0 and the second Up wraps to 2; F1 and x move nothing and go to extraKey.
  EXPECT_EQ(moves, (std::vector<std::uint16_t>{0, 1, 0, 2}));
  ASSERT_EQ(others.size(), 2U);
  EXPECT_EQ(others[0], (std::pair<std::uint8_t, std::uint16_t>{scan::F1, 1}));
  EXPECT_EQ(others[1].second, 2);
  EXPECT_EQ(console.Text(2, 2, 12), "explaining 2");
  EXPECT_EQ(CurrentWindow(), menu.MenuWindow);
}

TEST(Menu, ListLoopMovesItsPointerWithTheHighlightAndHandsOverF1) {
  ScriptedConsole console("{Up}x{F1}{Down}{Down}{Enter}");
  StartScreen(console);
  Window main = OpenWindow({.Left = 0, .Top = 0, .Right = 79, .Bottom = 24});
  Window keyLine = OpenWindow({.Left = 0, .Top = 24, .Right = 79, .Bottom = 24});
  Menu menu = OpenVertical();
  std::vector<std::pair<std::uint16_t, bool>> pointer;
  ListLoopHooks hooks;
  hooks.pointer = [&](std::uint16_t item, bool shown) {
    pointer.emplace_back(item, shown);
    SelectWindow(main);
    MoveCursor(73, 7 + item);  // beside the item's row: screen column 72
    WriteText(shown ? "<" : " ");
  };
  int f1Runs = 0;
  hooks.f1 = [&] {
    ++f1Runs;
    SelectWindow(keyLine);  // as the mode menu does
    WriteText("modes");
  };
  std::uint16_t selection = 1;

  EXPECT_EQ(RunListLoop(selection, menu, kEscEnter, hooks), scan::Enter);

  using Step = std::pair<std::uint16_t, bool>;
  // The old pointer is taken away before the new one is drawn, and one is shown before the first
  // key. x and F1 add no step, and Enter leaves the last pointer standing at item 2.
  EXPECT_EQ(pointer, (std::vector<Step>{{1, true}, {1, false}, {0, true}, {0, false}, {1, true},
                                        {1, false}, {2, true}}));
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(f1Runs, 1);
  EXPECT_EQ(CurrentWindow(), menu.MenuWindow);
  EXPECT_EQ(FrameText(console.AtKey(1).screen, 72, 6, 1), "<");  // after Up: item 0, row 6
  EXPECT_EQ(FrameText(console.AtKey(1).screen, 72, 7, 1), " ");
  EXPECT_EQ(console.Text(72, 8, 1), "<");
  EXPECT_EQ(console.Text(0, 24, 5), "modes");
  EXPECT_EQ(console.KeysLeft(), 0U);
}

TEST(Menu, ListLoopWithoutHooksIsThePlainLoop) {
  ScriptedConsole console("{F1}{Up}{Esc}");
  StartScreen(console);
  Menu menu = OpenVertical();
  std::uint16_t selection = 0;
  EXPECT_EQ(RunListLoop(selection, menu, kEscEnter, {}), scan::Esc);
  EXPECT_EQ(selection, 2);
}

TEST(Menu, SideBySideItemsShorterThanTheFieldsLeaveTheRestBlank) {
  ScriptedConsole console;
  StartScreen(console);
  // The explicit length 14 keeps the NUL and "junk" in the view. The text ends at the NUL, so
  // "two" is filled up with blanks and the third field is blank.
  OpenMenu(10, 3, false, 3, 6, kPlainMenuStyle, std::string_view("one   two\0junk", 14));
  EXPECT_EQ(ComposedScreen()[3][10].ch, 'o');
  EXPECT_EQ(FrameText(ComposedScreen(), 10, 3, 18), "one   two         ");
  ExpectAttrs(ComposedScreen(), 10, 3, 18, kWhiteOnGrey);
  // Column 28 is the first after the three fields of 6 that start at 10, and it is not painted
  // with the menu's attribute.
  EXPECT_EQ(ComposedScreen()[3][28].attr, 0x07);
}

TEST(Menu, CloseMenuRestoresTheScreenAndEmptiesTheMenu) {
  ScriptedConsole console;
  StartScreen(console);
  WriteText("under the menu");
  const ScreenImage before = ComposedScreen();
  // The menu's 16 cells lie over the 14 characters written before, so the final comparison fails
  // unless CloseMenu brings them back.
  Menu menu = OpenMenu(0, 0, false, 2, 8, kPlainMenuStyle, "English Russian ");
  HighlightItem(menu, 1, true);
  EXPECT_EQ(ComposedScreen()[0][8].attr, kCyanOnGrey);

  CloseMenu(menu);

  EXPECT_FALSE(menu.MenuWindow);
  EXPECT_EQ(menu.ItemCount, 0);
  EXPECT_EQ(ComposedScreen(), before);
}

}  // namespace
}  // namespace cltutor
