/*
 * Runs the window services against a scripted console and checks the picture they compose. The
 * services are free functions sharing one screen, one current window and one pending key code, so
 * the order of calls matters: text goes to the window last opened or selected, whether or not it
 * can be seen. Most checks read the composed image directly, because the console receives a
 * picture only when a key is read, a delay starts or the screen stops. Screen cells count from 0,
 * while cursor positions inside a window count from 1, with 0 standing for the left or top frame
 * line.
 */
#include "screen/screen_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/cp866.h"
#include "screen/scripted_console.h"

namespace cltutor {
namespace {

// Attributes hold the background in the high four bits and the foreground in the low four.
// Layout's text colours 15 on 1 therefore give 0x1F, and its frame colours 14 on 7 give 0x7E.
constexpr std::uint8_t kWhiteOnBlue = 0x1F;
constexpr std::uint8_t kYellowOnGrey = 0x7E;

// Corners are zero-based screen cells and both ends belong to the window. Columns 10 to 21 make a
// box 12 wide, which leaves 10 inside when framed.
WindowSpec Layout(std::uint16_t l, std::uint16_t t, std::uint16_t r, std::uint16_t b, bool framed,
                bool wraps = false) {
  WindowSpec s;
  s.Left = l;
  s.Top = t;
  s.Right = r;
  s.Bottom = b;
  s.TextFore = 15;
  s.TextBack = 1;
  s.Framed = framed;
  s.Wraps = wraps;
  s.FrameChars = kDoubleFrame;
  s.FrameFore = 14;
  s.FrameBack = 7;
  return s;
}

// The console is a member because StopScreen presents to it in TearDown. A test that stops the
// screen, or starts it on another console, has to start it on this one again before it ends.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(console); }
  void TearDown() override { StopScreen(); }

  // Takes column then row, although the image is indexed by row first.
  static const Cell& At(int x, int y) { return ComposedScreen()[y][x]; }
  static std::string Text(int x, int y, int n) { return FrameText(ComposedScreen(), x, y, n); }

  ScriptedConsole console;
};

TEST_F(ScreenTest, StartsWithTheWholeScreenWindowBlankAndCurrent) {
  EXPECT_EQ(CurrentWindow(), ScreenWindow());
  const WindowSpec s = GetWindowSpec(ScreenWindow());
  EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom, s.Framed, s.Wraps}),
            std::vector<int>({0, 0, 79, 24, 0, 0}));
  EXPECT_EQ(InnerWidth(ScreenWindow()), 80);
  EXPECT_EQ(InnerHeight(ScreenWindow()), 25);
  EXPECT_EQ(At(40, 12), (Cell{' ', 0x07}));
  EXPECT_EQ(TextAttribute(), 0x07);
  // Column 80, row 25 counted from 1 is screen cell (79, 24). The screen window does not wrap, so
  // filling its last cell scrolls nothing and the X stays there.
  MoveCursor(80, 25);
  WriteChar('X');
  EXPECT_EQ(At(79, 24).ch, 'X');
  EXPECT_FALSE(ComposedCursor().visible);
}

TEST_F(ScreenTest, OpenWindowClipsAndRaisesTheCorners) {
  struct Case {
    WindowSpec layout;
    std::vector<int> corners;
  };
  // Right and bottom are clipped to 79 and 24, and a corner too close to the left or top is pushed
  // out to the smallest legal box. A framed window needs one cell inside, so left 10 with right 3
  // becomes right 12.
  const Case cases[] = {
      {Layout(6, 4, 6, 4, true), {6, 4, 8, 6}},       // a framed point opens as 3x3
      {Layout(6, 4, 7, 5, true), {6, 4, 8, 6}},
      {Layout(6, 4, 6, 4, false), {6, 4, 6, 4}},      // unframed: one cell
      {Layout(9, 22, 70, 22, true), {9, 22, 70, 24}},  // the key line
      {Layout(70, 20, 95, 40, true), {70, 20, 79, 24}},
      {Layout(10, 10, 3, 2, true), {10, 10, 12, 12}},  // crossed corners
  };
  for (const Case& c : cases) {
    Window w = OpenWindow(c.layout);
    const WindowSpec s = GetWindowSpec(w);
    EXPECT_EQ(std::vector<int>({s.Left, s.Top, s.Right, s.Bottom}), c.corners)
        << c.layout.Left << "," << c.layout.Top << " - " << c.layout.Right << "," << c.layout.Bottom;
    CloseWindow(w);
  }
}

TEST_F(ScreenTest, OpenDrawsFrameAndBlankInsideShownOnTopAndSelected) {
  Window w = OpenWindow(Layout(10, 5, 21, 9, true));
  EXPECT_EQ(CurrentWindow(), w);
  EXPECT_TRUE(WindowShown(w));
  EXPECT_EQ(InnerWidth(w), 10);
  EXPECT_EQ(InnerHeight(w), 3);
  EXPECT_EQ(Text(10, 5, 12), "╔══════════╗");
  EXPECT_EQ(Text(10, 7, 12), "║          ║");
  EXPECT_EQ(Text(10, 9, 12), "╚══════════╝");
  EXPECT_EQ(At(10, 5).attr, kYellowOnGrey);
  EXPECT_EQ(At(21, 9).attr, kYellowOnGrey);
  EXPECT_EQ(At(11, 6), (Cell{' ', kWhiteOnBlue}));
  EXPECT_EQ(At(22, 5), (Cell{' ', 0x07}));  // the screen around it is untouched
  WriteText("ab");
  EXPECT_EQ(Text(11, 6, 2), "ab");
  EXPECT_EQ(At(11, 6).attr, kWhiteOnBlue);
}

// Each window owns its cells, so writing works while it is hidden or covered and the text appears
// once nothing is in the way. Opening a window selects it even when it starts hidden.
TEST_F(ScreenTest, HiddenAndCoveredWindowsKeepTheirOutput) {
  WindowSpec hiddenSpec = Layout(0, 0, 9, 0, false);
  hiddenSpec.StartsHidden = true;
  Window hidden = OpenWindow(hiddenSpec);
  EXPECT_EQ(CurrentWindow(), hidden);
  EXPECT_FALSE(WindowShown(hidden));
  WriteText("hidden");
  EXPECT_EQ(Text(0, 0, 6), "      ");

  Window low = OpenWindow(Layout(0, 2, 9, 2, false));
  Window high = OpenWindow(Layout(0, 2, 4, 2, false));
  // Selecting does not raise: low receives all ten digits, but high still covers its columns 0 to
  // 4.
  SelectWindow(low);
  WriteText("0123456789");
  EXPECT_EQ(Text(0, 2, 10), "     56789");  // the left half is covered

  HideWindow(high);
  EXPECT_EQ(Text(0, 2, 10), "0123456789");
  // Raising a hidden window shows it, puts it on top and makes it current in one call.
  RaiseWindow(hidden);
  EXPECT_EQ(CurrentWindow(), hidden);
  EXPECT_EQ(Text(0, 0, 6), "hidden");
  RaiseWindow(high);
  EXPECT_EQ(Text(0, 2, 10), "     56789");
  CloseWindow(high);
  EXPECT_FALSE(high);
  EXPECT_EQ(Text(0, 2, 10), "0123456789");
}

// The three windows overlap by two columns each, so every change of order alters the row. With a
// on columns 0-2, b on 1-3 and c on 2-4, the text names the topmost window at each column.
TEST_F(ScreenTest, StackOrderFollowsRaiseShowBeneathAndClose) {
  auto fill = [](Window w, char ch) {
    SelectWindow(w);
    WriteRepeated(ch, 3);
  };
  Window a = OpenWindow(Layout(0, 0, 2, 0, false));
  Window b = OpenWindow(Layout(1, 0, 3, 0, false));
  Window c = OpenWindow(Layout(2, 0, 4, 0, false));
  fill(a, 'a');
  fill(b, 'b');
  fill(c, 'c');
  EXPECT_EQ(Text(0, 0, 5), "abccc");
  RaiseWindow(a);
  EXPECT_EQ(Text(0, 0, 5), "aaacc");
  // The order from the bottom is now c, b, a. Column 3 falls to b and only column 4 is left to c,
  // giving "aaabc".
  ShowBeneath(c, b);  // c goes down beneath b; a stays on top
  EXPECT_EQ(Text(0, 0, 5), "aaabc");
  HideWindow(a);
  EXPECT_EQ(Text(0, 0, 5), " bbbc");
  // ShowBeneath also brings back a hidden window. The order becomes a, c, b, so a is visible only
  // in column 0.
  ShowBeneath(a, c);
  EXPECT_EQ(Text(0, 0, 5), "abbbc");
  // b is selected first so that closing it removes the current window and forces the choice of a
  // new one.
  SelectWindow(b);
  CloseWindow(b);
  EXPECT_EQ(CurrentWindow(), c);  // the topmost shown window
  EXPECT_EQ(Text(0, 0, 5), "aaccc");
  CloseWindow(b);  // closing an empty handle does nothing
  WriteChar('x');
  EXPECT_EQ(At(2, 0).ch, 'c');  // the cursor of c stood after its text
}

// CloseWindow empties only the handle it is given. The copy in stale still holds its old value,
// and each call must recognise it as closed and leave the current window alone.
TEST_F(ScreenTest, OperationsOnClosedHandlesDoNothing) {
  Window w = OpenWindow(Layout(0, 0, 4, 0, false));
  Window stale = w;
  CloseWindow(w);
  EXPECT_EQ(CurrentWindow(), ScreenWindow());
  SelectWindow(stale);
  RaiseWindow(stale);
  EXPECT_EQ(CurrentWindow(), ScreenWindow());
  EXPECT_FALSE(WindowShown(stale));
  EXPECT_FALSE(ResizeWindow(stale, 0, 0, 9, 9));
  EXPECT_EQ(InnerWidth(stale), 0);
  // Filled with a recognisable value first, so the check proves that ReadCells overwrites its
  // output with default cells rather than returning early.
  std::vector<Cell> cells(2, Cell{'q', 0x11});
  ReadCells(stale, 1, 1, cells);
  EXPECT_EQ(cells[0], Cell{});
  // The screen window cannot be closed: the caller's handle is emptied, yet a fresh ScreenWindow()
  // still refers to a shown window.
  Window screen = ScreenWindow();
  CloseWindow(screen);
  EXPECT_FALSE(screen);
  EXPECT_TRUE(WindowShown(ScreenWindow()));
}

TEST_F(ScreenTest, ResizeKeepsContentRedrawsFrameAndComesToTop) {
  Window w = OpenWindow(Layout(10, 5, 21, 9, true));
  SetWindowTitle(w, "Tt", 1);
  WriteText("abcdefghij\r\nklm");
  // Covers the whole screen, so w can be seen after the resize only if ResizeWindow raised it.
  Window cover = OpenWindow(Layout(0, 0, 79, 24, false));
  // Columns 30 to 36 leave 5 inside and rows 10 to 13 leave 2, so "abcdefghij" is cut to "abcde"
  // while the title is drawn again on the new frame.
  EXPECT_TRUE(ResizeWindow(w, 30, 10, 36, 13));
  EXPECT_EQ(CurrentWindow(), cover);  // resizing does not select
  EXPECT_EQ(Text(30, 10, 7), "╔Tt═══╗");
  EXPECT_EQ(Text(30, 11, 7), "║abcde║");
  EXPECT_EQ(Text(30, 12, 7), "║klm  ║");
  EXPECT_EQ(Text(30, 13, 7), "╚═════╝");
  EXPECT_EQ(At(10, 5).ch, ' ');  // the old place is the cover's
  // Growing gives 14 by 4 cells inside. The kept row is padded with blanks, and the added rows are
  // blank in the window's own colours.
  EXPECT_TRUE(ResizeWindow(w, 30, 10, 45, 15));
  EXPECT_EQ(Text(30, 12, 16), "║klm           ║");
  EXPECT_EQ(Text(30, 14, 16), "║              ║");
  EXPECT_EQ(At(40, 14).attr, kWhiteOnBlue);
}

TEST_F(ScreenTest, ResizeRefusesABoxTooSmallWithoutAnyChange) {
  Window w = OpenWindow(Layout(10, 5, 21, 9, true));
  WriteText("x");
  // Lies exactly over w, so raising w would bring back its frame and its x, and the comparison
  // with the saved image would notice.
  Window cover = OpenWindow(Layout(10, 5, 21, 9, false));
  const ScreenImage before = ComposedScreen();
  struct Box {
    std::uint16_t l, t, r, b;
  };
  // Unlike OpenWindow, ResizeWindow does not push corners out. The boxes are in turn 2 columns
  // wide, 2 rows high, crossed, and wholly to the right of the screen.
  for (Box box : {Box{30, 10, 31, 20}, Box{30, 10, 40, 11}, Box{30, 10, 29, 20}, Box{80, 10, 90, 20}}) {
    EXPECT_FALSE(ResizeWindow(w, box.l, box.t, box.r, box.b)) << box.l << "," << box.t;
    EXPECT_EQ(GetWindowSpec(w).Left, 10);
    EXPECT_EQ(GetWindowSpec(w).Right, 21);
    EXPECT_EQ(ComposedScreen(), before);  // not raised either
  }
  // An unframed window takes a single cell, and Right is clipped at 79.
  EXPECT_TRUE(ResizeWindow(cover, 5, 5, 5, 5));
  EXPECT_TRUE(ResizeWindow(cover, 70, 5, 99, 5));
  EXPECT_EQ(GetWindowSpec(cover).Right, 79);
}

TEST_F(ScreenTest, TitlesTakeTheirSixPlacementsInFrameColours) {
  // Inner width 10: left starts at inner column 1, centre at (10 - 4) div 2 + 1,
  // right at 10 + 1 - 4; screen column = left corner + inner column.
  struct Case {
    int placement, column, row;
    std::string line;
  };
  const Case cases[] = {
      {1, 11, 5, "╔ Ок ══════╗"}, {2, 14, 5, "╔═══ Ок ═══╗"}, {3, 17, 5, "╔══════ Ок ╗"},
      {4, 11, 9, "╚ Ок ══════╝"}, {5, 14, 9, "╚═══ Ок ═══╝"}, {6, 17, 9, "╚══════ Ок ╝"},
  };
  for (const Case& c : cases) {
    Window w = OpenWindow(Layout(10, 5, 21, 9, true));
    // Changes the text colour so that a title drawn with it, instead of with the frame colours,
    // would fail the attribute checks.
    SetTextColour(4);
    // Converted to one byte per character, so the title counts as 4 columns. Placed right it
    // starts at inner column 10 + 1 - 4 = 7, which is screen column 17.
    SetWindowTitle(w, Cp866(" Ок "), c.placement);
    EXPECT_EQ(Text(10, c.row, 12), c.line) << c.placement;
    // The frame rows 5 and 9 add up to 14, so 14 - c.row is the opposite edge, which must stay
    // plain.
    EXPECT_EQ(Text(10, 14 - c.row, 12), c.row == 5 ? "╚══════════╝" : "╔══════════╗");
    EXPECT_EQ(At(c.column, c.row).attr, kYellowOnGrey);
    EXPECT_EQ(At(c.column + 1, c.row).attr, kYellowOnGrey);
    CloseWindow(w);
  }
}

TEST_F(ScreenTest, TitleIsCutToTheInnerWidthAndReplacedCleanly) {
  Window w = OpenWindow(Layout(10, 5, 21, 9, true));
  SetWindowTitle(w, "0123456789ABCDEF", 2);
  EXPECT_EQ(Text(10, 5, 12), "╔0123456789╗");
  // A window has one title, so placing it at the bottom restores the top line. The explicit length
  // 8 keeps the NUL inside the view; "Hi" then starts at 10 + 1 - 2 = 9.
  SetWindowTitle(w, std::string_view("Hi\0there", 8), 6);  // stops at NUL
  EXPECT_EQ(Text(10, 5, 12), "╔══════════╗");
  EXPECT_EQ(Text(10, 9, 12), "╚════════Hi╝");
  // Placement 0 removes the title, whatever text comes with it.
  SetWindowTitle(w, "gone", 0);
  EXPECT_EQ(Text(10, 9, 12), "╚══════════╝");
  Window plain = OpenWindow(Layout(30, 5, 41, 9, false));
  SetWindowTitle(plain, "none", 1);  // no frame, no title
  EXPECT_EQ(Text(30, 5, 4), "    ");
}

TEST_F(ScreenTest, MoveCursorClampsAndReachesTheFrameOnlyWhenFramedAndNotWrapping) {
  struct Case {
    bool framed, wraps;
    int x, y, column, row;
  };
  // The box is 12 by 5. Framed without wrapping, columns run 0 to 11 and rows 0 to 4, frame
  // included; framed with wrapping, only the inside 1 to 10 and 1 to 3. Unframed, they run 1 to 12
  // and 1 to 5, so (13, 6) becomes (12, 5).
  const Case cases[] = {
      {true, false, 0, 0, 0, 0},     {true, false, 11, 4, 11, 4},  {true, false, -5, 99, 0, 4},
      {true, false, 12, 5, 11, 4},   {true, true, 0, 0, 1, 1},     {true, true, 11, 4, 10, 3},
      {false, false, 0, 0, 1, 1},    {false, false, 13, 6, 12, 5}, {false, true, -1, 3, 1, 3},
  };
  for (const Case& c : cases) {
    Window w = OpenWindow(Layout(10, 5, 21, 9, c.framed, c.wraps));
    MoveCursor(c.x, c.y);
    EXPECT_EQ(CursorColumn(), c.column) << c.framed << c.wraps << " " << c.x << "," << c.y;
    EXPECT_EQ(CursorRow(), c.row) << c.framed << c.wraps << " " << c.x << "," << c.y;
    CloseWindow(w);
  }
}

TEST_F(ScreenTest, LabelsWrittenOnTheFrameLinesUseTheTextColours) {
  // As the language panel does: rows beyond the inside land on the frame.
  WindowSpec panel = Layout(33, 11, 47, 14, true);
  panel.TextFore = 10;
  panel.TextBack = 7;
  OpenWindow(panel);
  SetTextColour(1);
  MoveCursor(4, 0);
  WriteText(Cp866(" Язык "));
  // The panel's rows run 0 to 3, so row 4 is clamped to 3, the bottom frame line at screen row 14.
  MoveCursor(2, 4);
  WriteText(" Language ");
  EXPECT_EQ(Text(33, 11, 15), "╔═══ Язык ════╗");
  EXPECT_EQ(Text(33, 14, 15), "╚═ Language ══╝");
  EXPECT_EQ(At(37, 11).attr, 0x71);
  EXPECT_EQ(At(33, 11).attr, kYellowOnGrey);
  // Column 14 is screen column 47. Neither character is drawn, but the cursor still moves on to
  // 15, just past the frame.
  MoveCursor(14, 1);  // the right frame line: output there is dropped
  WriteText("#!");
  EXPECT_EQ(Text(46, 12, 3), " ║ ");
  EXPECT_EQ(CursorColumn(), 15);
}

TEST_F(ScreenTest, OverLongTextLeavesTheFrameOfANonWrappingWindowWhole) {
  Window w = OpenWindow(Layout(10, 5, 21, 8, true));
  // A copy, because the frame has to be compared with its state before the writing; the image
  // taken afterwards can be a plain reference.
  const ScreenImage before = ComposedScreen();
  MoveCursor(1, 1);
  WriteText("a text far longer than the window is wide");
  MoveCursor(5, 2);
  WriteRepeated('x', 30);
  // Starts at column 3, so the 8 cells up to column 10 take "another " after the "a " left by the
  // first text.
  PutText(3, 1, "another text that runs on", 25);
  const ScreenImage& after = ComposedScreen();
  for (int y = 5; y <= 8; ++y) {
    for (int x = 10; x <= 21; ++x) {
      if (x == 10 || x == 21 || y == 5 || y == 8) {
        EXPECT_EQ(after[y][x], before[y][x]) << "frame cell " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(Text(11, 6, 10), "a another ");
  EXPECT_EQ(Text(11, 7, 10), "    xxxxxx");
  CloseWindow(w);
}

// Each case has 5 columns and 2 rows inside, framed or not. Wrapping is put off until another
// character arrives: after exactly ten the cursor rests at column 6, and the eleventh scrolls.
// Backspace blanks the cell it steps back onto, so "abcde" with two backspaces and an X leaves
// "abcX ".
TEST_F(ScreenTest, WritingWrapsAndScrollsOrDrops) {
  struct Case {
    bool framed, wraps;
    std::string text;
    std::string row1, row2;
    int column, row;
  };
  const Case cases[] = {
      {false, true, "abcdefghij", "abcde", "fghij", 6, 2},   // full, no scroll yet
      {false, true, "abcdefghijk", "fghij", "k    ", 2, 2},  // scrolled
      {true, true, "abcdefg", "abcde", "fg   ", 3, 2},
      {false, false, "abcdefg\r\nxy", "abcde", "xy   ", 3, 2},  // dropped after column 5
      {false, false, "ab\ncd", "ab   ", "  cd ", 5, 2},          // LF keeps the column
      {false, false, "ab\r\ncd\r\nef", "cd   ", "ef   ", 3, 2},  // LF scrolls at the last row
      {false, false, "abc\bd", "abd  ", "     ", 4, 1},
      {false, false, "\ba\b\b\bz", "z    ", "     ", 2, 1},  // backspace stops at column 1
      {false, true, "abcde\b\bX", "abcX ", "     ", 5, 1},
  };
  for (const Case& c : cases) {
    // A frame moves the inside by one cell and widens the box by two, so both kinds of window have
    // the same room for text.
    const std::uint16_t off = c.framed ? 1 : 0;
    Window w = OpenWindow(Layout(10, 5, static_cast<std::uint16_t>(14 + 2 * off), static_cast<std::uint16_t>(6 + 2 * off), c.framed, c.wraps));
    WriteText(c.text);
    EXPECT_EQ(Text(10 + off, 5 + off, 5), c.row1) << c.text;
    EXPECT_EQ(Text(10 + off, 6 + off, 5), c.row2) << c.text;
    EXPECT_EQ(CursorColumn(), c.column) << c.text;
    EXPECT_EQ(CursorRow(), c.row) << c.text;
    CloseWindow(w);
  }
}

TEST_F(ScreenTest, ScrollingBlanksTheNewRowInTheCurrentColours) {
  // Three rows fit inside and all are filled, so the newline must scroll. Only the new bottom row
  // takes background 4 (0x4F); the rows moved up keep their attributes.
  Window w = OpenWindow(Layout(10, 5, 16, 9, true, true));
  WriteText("one\r\ntwo\r\nsix");
  SetTextBackground(4);
  WriteNewline();
  EXPECT_EQ(Text(11, 6, 3), "two");
  EXPECT_EQ(Text(11, 8, 3), "   ");
  EXPECT_EQ(At(11, 8).attr, 0x4F);
  EXPECT_EQ(At(11, 7).attr, kWhiteOnBlue);
  EXPECT_EQ(Text(10, 9, 7), "╚═════╝");  // the frame does not scroll
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 3);
  CloseWindow(w);
}

TEST_F(ScreenTest, WriteTextStopsAtTheFirstNulAndWriteCharShowsAnyByte) {
  OpenWindow(Layout(0, 0, 9, 0, false));
  // The length is given so that the NUL and "cd" are really passed in; WriteText must stop there
  // by itself.
  WriteText(std::string_view("ab\0cd", 5));
  WriteChar('\x18');
  WriteRepeated('-', 3);
  WriteRepeated('x', 0);
  EXPECT_EQ(Text(0, 0, 7), "ab↑--- ");
  // Written as a character, NUL is not an end mark. Six cells are already filled, so it takes the
  // seventh and the cursor moves to column 8.
  WriteChar('\0');
  EXPECT_EQ(CursorColumn(), 8);
}

TEST_F(ScreenTest, PutTextPadsWithBlanksAndLeavesTheCursor) {
  Window w = OpenWindow(Layout(10, 5, 21, 9, true));
  WriteText("0123456789");
  MoveCursor(3, 2);
  SetTextColour(14);
  // PutText shows a carriage return as its glyph instead of obeying it. Width 5 covers columns 2
  // to 6, so two blanks follow the note and the old digits 6789 stay.
  PutText(2, 1, "ab\r", 5);
  PutText(8, 3, "long text", 9);  // cut after the last inside column
  PutText(1, 2, std::string_view("x\0y", 3), 2);
  EXPECT_EQ(Text(11, 6, 10), "0ab♪  6789");
  EXPECT_EQ(At(12, 6).attr, 0x1E);
  EXPECT_EQ(At(17, 6).attr, kWhiteOnBlue);
  EXPECT_EQ(Text(11, 7, 3), "x  ");
  EXPECT_EQ(Text(18, 8, 4), "lon║");  // columns 8 to 11: the last one is the frame
  EXPECT_EQ(At(22, 8).ch, ' ');
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
  CloseWindow(w);
}

TEST_F(ScreenTest, ReadAndWriteCellsOfAnyWindow) {
  Window low = OpenWindow(Layout(10, 5, 21, 9, true));
  WriteText("abc");
  SetTextColour(4);
  WriteText("d");
  // Covers low completely, which shows that ReadCells and WriteCells work on the window's own
  // cells and not on the composed picture.
  Window top = OpenWindow(Layout(0, 0, 79, 24, false));
  std::vector<Cell> cells(5);
  ReadCells(low, 0, 1, cells);
  EXPECT_EQ(cells[0], (Cell{0xBA, kYellowOnGrey}));
  EXPECT_EQ(cells[1], (Cell{'a', kWhiteOnBlue}));
  EXPECT_EQ(cells[4], (Cell{'d', 0x14}));
  std::vector<Cell> outside(3);
  ReadCells(low, 11, 1, outside);  // the right frame, then beyond the box
  EXPECT_EQ(outside[0].ch, 0xBA);
  EXPECT_EQ(outside[1], Cell{});

  for (Cell& c : cells) c.attr = 0x5A;
  // Skips the frame cell read first, so "abcd" lands at columns 1 to 4 with the attributes
  // supplied instead of the current colours.
  WriteCells(low, 1, 2, std::span<const Cell>(cells).subspan(1));
  // Unlike text output, WriteCells may replace the frame: the first cell goes to column 10, the a
  // to frame column 11, and the rest is cut.
  WriteCells(low, 10, 3, cells);  // runs past the box: cut
  HideWindow(top);
  EXPECT_EQ(Text(11, 7, 4), "abcd");
  EXPECT_EQ(At(11, 7).attr, 0x5A);
  EXPECT_EQ(Text(20, 8, 3), "║a ");  // column 10, the frame column, then nothing
  EXPECT_EQ(At(22, 8), (Cell{' ', 0x07}));
  CloseWindow(low);
}

// Clearing uses the colours in force at the call, here 0 on 6, which is 0x60. Frame and title
// survive, and the cursor returns to the first inside cell.
TEST_F(ScreenTest, ClearWindowBlanksTheInsideInTheCurrentColours) {
  OpenWindow(Layout(10, 5, 21, 9, true));
  SetWindowTitle(CurrentWindow(), "T", 1);
  WriteText("junk\r\nmore");
  SetTextColour(0);
  SetTextBackground(6);
  ClearWindow();
  EXPECT_EQ(TextAttribute(), 0x60);
  EXPECT_EQ(Text(11, 6, 10), "          ");
  EXPECT_EQ(At(11, 7).attr, 0x60);
  EXPECT_EQ(At(20, 8).attr, 0x60);
  EXPECT_EQ(Text(10, 5, 3), "╔T═");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ScreenTest, EachWindowKeepsItsColoursCursorAndCursorFlag) {
  WindowSpec withCursor = Layout(10, 5, 21, 9, true);
  withCursor.CursorShown = true;
  Window a = OpenWindow(withCursor);
  SetTextColour(12);
  MoveCursor(3, 2);
  // The frame takes screen column 10, so inside column 3 is 10 + 3 = 13. In the unframed window b
  // below, column 2 is 40 + 2 - 1 = 41.
  EXPECT_EQ(ComposedCursor(), (CursorState{13, 7, true}));

  Window b = OpenWindow(Layout(40, 5, 49, 9, false));
  EXPECT_EQ(TextAttribute(), kWhiteOnBlue);
  EXPECT_FALSE(ComposedCursor().visible);  // b's cursor is off
  ShowCursor();
  MoveCursor(2, 3);
  EXPECT_EQ(ComposedCursor(), (CursorState{41, 7, true}));
  HideWindow(b);
  EXPECT_FALSE(ComposedCursor().visible);  // the current window is not shown

  SelectWindow(a);
  EXPECT_EQ(TextAttribute(), 0x1C);
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(ComposedCursor(), (CursorState{13, 7, true}));
  // Writing ten characters from column 3 overruns the ten inside columns. The cursor is then
  // reported on the right frame line, screen column 21.
  WriteText("0123456789");  // the cursor stands past the last column
  EXPECT_EQ(ComposedCursor(), (CursorState{21, 7, true}));
  HideCursor();
  EXPECT_FALSE(ComposedCursor().visible);
  SelectWindow(b);
  EXPECT_TRUE(ShadowOf(b) == Window{});
}

TEST_F(ScreenTest, RaiseBringsAShownShadowAlongBeneathTheWindow) {
  Window w = OpenWindow(Layout(10, 5, 12, 5, false));
  WriteText("www");
  Window shadow = OpenWindow(Layout(11, 6, 13, 6, false));
  WriteText("sss");
  // The link alone does not settle the order, so the shadow is placed beneath its window before
  // they are linked.
  ShowBeneath(shadow, w);
  LinkShadow(w, shadow);
  EXPECT_EQ(ShadowOf(w), shadow);
  Window cover = OpenWindow(Layout(0, 0, 79, 24, false));
  RaiseWindow(w);
  EXPECT_EQ(Text(10, 5, 3), "www");
  EXPECT_EQ(Text(11, 6, 3), "sss");
  // Closing a shadow also breaks the link, so its owner does not keep a dead handle.
  CloseWindow(shadow);
  EXPECT_EQ(ShadowOf(w), Window{});
  CloseWindow(cover);
}

// An extended key arrives as two results: 0 first, then its scan code from the next ReadKey. That
// second call takes nothing from the console, which is why KeysRead stays at 2.
TEST_F(ScreenTest, ReadKeyPresentsFirstAndDeliversTheSecondCodeOfAnExtendedKey) {
  console.AddKeys("a{Up}{Down}b{F1}");
  WriteText("shown");
  EXPECT_EQ(console.Text(0, 0, 5), "     ");  // nothing presented before a key read
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(FrameText(console.AtKey(0).screen, 0, 0, 5), "shown");
  EXPECT_EQ(LastScanCode(), 30);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(LastScanCode(), scan::Up);
  EXPECT_EQ(console.KeysRead(), 2u);
  EXPECT_EQ(ReadKey(), scan::Up);  // from the pending code, not the console
  EXPECT_EQ(console.KeysRead(), 2u);
  EXPECT_EQ(LastScanCode(), scan::Up);
  EXPECT_EQ(ReadKey(), 0);
  // Drops the waiting code of {Down}; without this the next ReadKey would return that code instead
  // of 'b'.
  DiscardPendingKey();
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(LastScanCode(), scan::F1);
  EXPECT_EQ(ReadKey(), scan::F1);
  EXPECT_THROW(ReadKey(), KeyScriptExhausted);
}

// A delay of 0 is still passed to the console and recorded. The scripted clock starts at 1000 by
// default, so it stands at 1007 afterwards.
TEST_F(ScreenTest, DelayPresentsThenPausesOnTheConsole) {
  WriteText("wait");
  DelayMs(7);
  DelayMs(0);
  EXPECT_EQ(console.Pauses(), (std::vector<unsigned>{7, 0}));
  EXPECT_EQ(FrameText(console.PauseFrames()[0].screen, 0, 0, 4), "wait");
  EXPECT_EQ(console.NowMs(), 1007u);
  StopScreen();
  EXPECT_THROW(DelayMs(1), std::logic_error);
  EXPECT_THROW(ReadKey(), std::logic_error);
  // Starts the screen again so that TearDown has a running one to stop.
  StartScreen(console);
}

TEST_F(ScreenTest, StopScreenPresentsTheLastScreen) {
  OpenWindow(Layout(0, 0, 9, 0, false));
  WriteText("bye");
  // console.Text reads the last picture presented, unlike the fixture's Text, so the written word
  // must not be there yet.
  EXPECT_EQ(console.Text(0, 0, 3), "   ");
  StopScreen();
  EXPECT_EQ(console.Text(0, 0, 3), "bye");
  StartScreen(console);
}

TEST_F(ScreenTest, StartScreenMakesAFreshScreen) {
  console.AddKeys("{Up}x");
  Window w = OpenWindow(Layout(0, 0, 9, 0, false));
  WriteText("old");
  EXPECT_EQ(ReadKey(), 0);  // a second code is pending now
  // Starting again discards the windows and the waiting scan code of {Up}, but the console's key
  // script goes on, so the next key is x.
  StartScreen(console);
  EXPECT_FALSE(WindowShown(w));
  EXPECT_EQ(CurrentWindow(), ScreenWindow());
  EXPECT_EQ(Text(0, 0, 3), "   ");
  EXPECT_EQ(ReadKey(), 'x');
}

// StartScreen seeds the generator from the console's clock, which is virtual, so the sequences and
// their comparisons come out the same on every run.
TEST_F(ScreenTest, RandomNumbersStayInRangeAndRepeatForTheSameClock) {
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandomBelow(6));
  for (int v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 6);
  }
  // Rules out a generator that returns one value over and over, which the range checks alone would
  // accept.
  EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 50);
  EXPECT_EQ(RandomBelow(0), 0);
  EXPECT_EQ(RandomBelow(-3), 0);
  EXPECT_EQ(RandomBelow(1), 0);

  ScriptedConsole same;  // the same start time gives the same numbers
  StartScreen(same);
  std::vector<int> again;
  for (int i = 0; i < 50; ++i) again.push_back(RandomBelow(6));
  EXPECT_EQ(again, first);
  same.Pause(123);
  Randomize();  // a later clock gives other numbers
  std::vector<int> later;
  for (int i = 0; i < 50; ++i) later.push_back(RandomBelow(6));
  EXPECT_NE(later, first);
  // The local console is destroyed at the end of this body, before TearDown runs. Since StopScreen
  // presents a last picture, the screen must be back on the fixture's console by then.
  StartScreen(console);
}

// The display kind is asked for at each call: the change is seen although the screen had already
// been started.
TEST_F(ScreenTest, MonochromeComesFromTheConsole) {
  EXPECT_FALSE(MonochromeDisplay());
  console.SetMonochrome(true);
  EXPECT_TRUE(MonochromeDisplay());
}

}  // namespace
}  // namespace cltutor
