/*
 * Plays scripted keys into EditLine and checks what comes out: the text array, the cells on the
 * screen and the cursor. A table of cases, run by one parameterized test, covers the keys one by
 * one, and separate tests cover the starting position, drawing, Esc and the mode hook. Every test
 * starts the screen on its ScriptedConsole, opens a window and moves the cursor before it calls
 * EditLine, because the field begins where the cursor then stands. The console also keeps the
 * screen as it was at each key read, so a test can look at the middle of an edit.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"

namespace cltutor {
namespace {

// The edit window: inside from screen column 11, row 6; the field starts at
// inner column 5, row 2, that is screen column 15, row 7.
constexpr WindowSpec kEditSpec = {
    .Left = 10, .Top = 5, .Right = 60, .Bottom = 9, .TextFore = 15, .TextBack = 1,
    .CursorShown = true, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kSingleFrame, .FrameFore = 15, .FrameBack = 1};
constexpr int kFieldColumn = 15;
constexpr int kFieldRow = 7;

// A second window well below the edit window, so that text written to the wrong one shows. Its
// inside starts at screen column 10, row 23, where the F1 tests read the help text.
constexpr WindowSpec kKeyLineSpec = {
    .Left = 9, .Top = 22, .Right = 70, .Bottom = 24, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kSingleFrame, .FrameFore = 15, .FrameBack = 1};

// A text array of capacity N: the text NUL-padded, or no terminator when full.
template <std::size_t N>
std::array<char, N> TextArray(std::string_view text) {
  // The braces zero the whole array, so every cell after the text is NUL. The copy has no bounds
  // check: the text may be N characters at most, and at exactly N no NUL is left.
  std::array<char, N> a{};
  std::copy(text.begin(), text.end(), a.begin());
  return a;
}

// Stops at the first NUL or, in a full array without one, at the end of the span, so it never
// reads past the array.
std::string Contents(std::span<const char> text) {
  return std::string(text.begin(), std::find(text.begin(), text.end(), '\0'));
}

// Texts are given in UTF-8. The position may lie beyond the text: with "ab", four Rights and x,
// the x is appended as the third character, yet the cursor goes from 4 to 5.
struct EditCase {
  const char* what;
  std::string_view given;
  std::string_view keys;
  std::string_view expected;
  int position;  // cursor position in the field when Enter was read
};

// Field width and capacity 8, as for the name.
const EditCase kCases[] = {
    {"typing into an empty field", "", "abc{Enter}", "abc", 3},
    {"an empty text may be returned", "", "{Enter}", "", 0},
    {"the ninth character at the end is not taken", "", "abcdefghi{Enter}", "abcdefgh", 8},
    {"insert into a full text drops its last character", "ABCDEFGH",
     "{Home}{Right}{Right}x{Enter}", "ABxCDEFG", 3},
    {"insert at the end of a full text drops the typed one", "ABCDEFGH", "{End}x{Enter}",
     "ABCDEFGH", 8},
    {"insert past the end goes to the end", "ab", "{Right}{Right}{Right}{Right}x{Enter}", "abx",
     5},
    {"insert in the middle moves the rest right", "abd", "{Home}{Right}{Right}c{Enter}", "abcd",
     3},
    {"overwrite inside the text", "abcd", "{Ins}{Right}XY{Enter}", "aXYd", 3},
    {"overwrite at the end appends", "ab", "{Ins}{End}cd{Enter}", "abcd", 4},
    {"overwrite past the end is not taken", "ab", "{Ins}{End}{Right}c{Enter}", "ab", 4},
    {"overwrite at the field width appends when there is room", "ab",
     "{Ins}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}c{Enter}", "abc", 8},
    {"overwrite at the field width of a full text is not taken", "ABCDEFGH", "{Ins}{End}x{Enter}",
     "ABCDEFGH", 8},
    {"Ins toggles back to insert", "ab", "{Ins}{Ins}{Home}x{Enter}", "xab", 1},
    {"Del at the position", "abcd", "{Home}{Right}{Del}{Enter}", "acd", 1},
    {"Del at the end changes nothing", "ab", "{End}{Del}{Enter}", "ab", 2},
    {"Del on the last cell of a full field", "ABCDEFGH", "{End}{Left}{Del}{Enter}", "ABCDEFG", 7},
    {"Del past the end changes nothing", "ab", "{End}{Right}{Right}{Del}{Enter}", "ab", 4},
    {"Backspace deletes before the position", "abcd", "{End}{Left}{Bksp}{Enter}", "abd", 2},
    {"Backspace past the end only moves", "ab", "{End}{Right}{Right}{Bksp}{Enter}", "ab", 3},
    {"Backspace and Left at 0 do nothing", "ab", "{Bksp}{Left}{Bksp}x{Enter}", "xab", 1},
    {"Right stops at the field width", "",
     "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Enter}", "", 8},
    {"End goes to the end of the text", "abc", "{Home}{End}{Enter}", "abc", 3},
    {"Ctrl letters act as the keys", "abc",
     "{Ctrl-A}{Ctrl-D}{Ctrl-G}{Ctrl-F}{Ctrl-S}{Ctrl-H}{Ctrl-V}Z{Ctrl-M}", "Z", 1},
    {"Ctrl-A and Ctrl-E go to the start and the end", "abc", "{Ctrl-A}x{Ctrl-E}y{Enter}", "xabcy", 5},
    {"Ctrl-U clears the field", "abcdefgh", "{Home}{Right}{Ctrl-U}{Enter}", "", 0},
    {"Ctrl-U, then typing", "abcdef", "{End}{Ctrl-U}xy{Enter}", "xy", 2},
    {"Ctrl-K clears to the end", "abcdef", "{Home}{Right}{Right}{Ctrl-K}{Enter}", "ab", 2},
    {"Ctrl-K at or past the end changes nothing", "ab", "{End}{Ctrl-K}{Right}{Ctrl-K}{Enter}", "ab", 3},
    {"Ctrl-W deletes the word before the cursor", "abc def", "{End}{Left}{Left}{Ctrl-W}{Enter}", "abc ef",
     4},
    {"Ctrl-W takes the blanks before the word too", "S K  K", "{End}{Ctrl-W}{Ctrl-W}{Enter}", "S ", 2},
    {"Ctrl-W past the end deletes the last word", "ab cd", "{End}{Right}{Right}{Ctrl-W}{Enter}", "ab ",
     3},
    {"Ctrl-W at 0 does nothing", "ab", "{Ctrl-W}{Enter}", "ab", 0},
    {"Cyrillic letters are typed, 240 and up are not", "", "аЯ\u0401\u0451\u2219\u25a0п{Enter}",
     "аЯп", 3},
    // The lowercase letters after the frame block of the code page, up to its last one.
    {"lowercase р to ч", "", "рстуфхцч{Enter}", "рстуфхцч", 8},
    {"lowercase ш to я", "", "шщъыьэюя{Enter}", "шщъыьэюя", 8},
    {"other keys are ignored", "ab", "{Up}{Down}{Tab}{Ctrl-B}\x7f{F1}{Ctrl-O}{Enter}", "ab", 0},
};

// GoogleTest finds this overload by the type of its argument and prints the case's description
// instead of the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class LineEditorCases : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditorCases, TextPositionAndField) {
  const EditCase& c = GetParam();
  // Each script ends with Enter or Ctrl-M, the keys on which EditLine returns normally.
  ScriptedConsole console(c.keys);
  StartScreen(console);
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<8>(c.given);

  EditLine(text, 8);

  // The array holds CP866, one byte a character, so the expected text is converted before the two
  // are compared.
  std::string expected;
  Utf8ToCp866(c.expected, expected);
  EXPECT_EQ(Contents(text), expected);
  // Nothing may remain of the script: a key left over would mean that the edit ended early.
  EXPECT_EQ(console.KeysLeft(), 0U);
  // The field shows the text and blanks after it, the cursor at the position.
  std::string shown(c.expected);
  // The blanks are counted from the CP866 length, since Cyrillic letters take two bytes in UTF-8:
  // "аЯп" is 3 characters but 6 bytes and needs 5 blanks. The expected text must not exceed 8
  // characters, or the unsigned subtraction would wrap.
  shown.append(8 - expected.size(), ' ');
  EXPECT_EQ(console.Text(kFieldColumn, kFieldRow, 8), shown);
  // At position 8 this is column 23, the cell just after the field, where the cursor may stand.
  EXPECT_EQ(console.Cursor().column, kFieldColumn + c.position);
  EXPECT_EQ(console.Cursor().row, kFieldRow);
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorCases, testing::ValuesIn(kCases));

// With the shell editing keys off (cltutor --plain) Ctrl-E, Ctrl-K, Ctrl-U
// and Ctrl-W do nothing, as the other control keys without a meaning.
TEST(LineEditor, ShellKeysOffAreIgnored) {
  // Home and Right lead to position 1, where x gives "axbc". If Ctrl-E still worked, x would land
  // at the end; Ctrl-K, Ctrl-U or Ctrl-W would each remove letters.
  ScriptedConsole console("{Home}{Right}{Ctrl-E}{Ctrl-K}{Ctrl-U}{Ctrl-W}x{Enter}");
  StartScreen(console);
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<8>("abc");
  SetShellEditingKeys(false);
  EditLine(text, 8);
  // The setting outlasts the call, so it is turned on again for the tests that follow in the same
  // process.
  SetShellEditingKeys(true);
  EXPECT_EQ(Contents(text), "axbc");
  EXPECT_EQ(console.KeysLeft(), 0U);
}

TEST(LineEditor, AnEditMayStartAtAPositionWithAKeyAlreadyPressed) {
  struct Case {
    std::optional<KeyPress> first;
    std::string_view expected;
  };
  // From position 2 of "abcd", x goes in before c, Del removes c, and with no first key the text
  // stays as it is. Del has no character, so its KeyPress carries 0 and a scan code.
  const Case cases[] = {{KeyPress{'x', 45}, "abxcd"},
                        {KeyPress{0, scan::Del}, "abd"},
                        {std::nullopt, "abcd"}};
  for (const Case& c : cases) {
    ScriptedConsole console("{Enter}");
    StartScreen(console);
    OpenWindow(kEditSpec);
    MoveCursor(5, 2);
    auto text = TextArray<8>("abcd");
    EditLine(text, 8, {}, {.position = 2, .firstKey = c.first});
    EXPECT_EQ(Contents(text), c.expected);
    EXPECT_EQ(console.KeysLeft(), 0U);  // the first key was not read from the keyboard
  }
}

TEST(LineEditor, FieldIsBlankedInCurrentColoursAndDeletionLeavesNoTrace) {
  ScriptedConsole console("{End}{Bksp}{Bksp}{Enter}");
  StartScreen(console);
  OpenWindow(kEditSpec);
  // The fill makes each cell that the editor does not touch visible as '#', which shows exactly
  // how far the field is blanked.
  WriteRepeated('#', 30);
  SetTextColour(14);
  MoveCursor(5, 1);
  auto text = TextArray<8>("abcd");

  EditLine(text, 8);

  // The ninth cell after the field keeps what was there; the deleted
  // characters are gone.
  EXPECT_EQ(console.Text(kFieldColumn - 1, 6, 10), "#ab      #");
  // Attributes hold the background in the high digit: 0x1E is colour 14 on the window's background
  // 1. The cell after the field keeps 0x1F, the window's own 15 on 1.
  for (int x = kFieldColumn; x < kFieldColumn + 8; ++x) EXPECT_EQ(console.Attr(x, 6), 0x1E);
  EXPECT_EQ(console.Attr(kFieldColumn + 8, 6), 0x1F);
  // While typing, the screen showed the shrinking text.
  EXPECT_EQ(FrameText(console.AtKey(2).screen, kFieldColumn, 6, 8), "abc     ");
}

TEST(LineEditor, TheFirstDrawLeavesTheCellAfterTheTextBlank) {
  ScriptedConsole console("{Enter}");
  StartScreen(console);
  OpenWindow(kEditSpec);
  WriteRepeated('#', 30);
  MoveCursor(5, 1);
  auto text = TextArray<8>("ab");
  EditLine(text, 8);
  // As the first key was awaited: the text, and blanks from the cell after it.
  EXPECT_EQ(FrameText(console.AtKey(0).screen, kFieldColumn, 6, 9), "ab      #");
}

TEST(LineEditor, ControlCharactersOfAGivenTextShowAndDoNotAct) {
  ScriptedConsole console("{End}{Enter}");
  StartScreen(console);
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<8>("a\rb");

  EditLine(text, 8);

  EXPECT_EQ(console.Char(kFieldColumn, kFieldRow), 'a');
  // The carriage return takes up one cell like a letter. Had it been obeyed, b and the cursor
  // would not stand in the columns checked here.
  EXPECT_EQ(console.Char(kFieldColumn + 1, kFieldRow), '\r');
  EXPECT_EQ(console.Char(kFieldColumn + 2, kFieldRow), 'b');
  EXPECT_EQ(console.Cursor().column, kFieldColumn + 3);
  EXPECT_EQ(console.Cursor().row, kFieldRow);
}

TEST(LineEditor, FullTextWithoutTerminatorIsEditedInPlace) {
  ScriptedConsole console("{Home}{Del}{Enter}");
  StartScreen(console);
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  std::array<char, 8> text = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};

  EditLine(text, 8);

  // The explicit length 8 brings the final NUL into the comparison: Del moves seven letters left
  // and must clear the cell that this frees.
  EXPECT_EQ(std::string(text.data(), 8), std::string("BCDEFGH\0", 8));
}

TEST(LineEditor, EscRestoresTheTextClosesTheWindowsAndJumps) {
  ScriptedConsole console("{Home}{Del}xy{Esc}");
  StartScreen(console);
  Window w = OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<15>("s(kk)");
  int closed = 0;
  EditHooks hooks;
  hooks.closeWindows = [&] {
    // Checked inside the hook, because after the jump the order of restoring and closing could no
    // longer be told.
    EXPECT_EQ(Contents(text), "s(kk)");  // put back before the windows close
    ++closed;
    CloseWindow(w);
  };

  EXPECT_THROW(EditLine(text, 15, hooks), LessonPointJump);

  EXPECT_EQ(closed, 1);
  // Compares all 15 cells, so nothing of the edit may remain behind the terminator either.
  EXPECT_EQ(text, TextArray<15>("s(kk)"));
  EXPECT_FALSE(w);
  // Shown while editing: the changed text.
  EXPECT_EQ(FrameText(console.AtKey(4).screen, kFieldColumn, kFieldRow, 6), "xy(kk)");
}

// With no closeWindows hook the window stays open, but the typed letters are still undone and the
// jump still leaves EditLine.
TEST(LineEditor, EscWithoutHooksOnlyRestoresAndJumps) {
  ScriptedConsole console("abc{Esc}");
  StartScreen(console);
  Window w = OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<8>("Ann");

  EXPECT_THROW(EditLine(text, 8), LessonPointJump);

  EXPECT_EQ(text, TextArray<8>("Ann"));
  EXPECT_TRUE(WindowShown(w));
}

TEST(LineEditor, F1RunsTheModeHookThenGoesOnEditingInTheSameWindow) {
  ScriptedConsole console("ab{F1}c{Ctrl-O}{Left}d{Enter}");
  StartScreen(console);
  Window keyLine = OpenWindow(kKeyLineSpec);
  WriteText("old help");
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  const Window editing = CurrentWindow();
  auto text = TextArray<8>("");
  int menus = 0;
  EditHooks hooks;
  // As a topic screen does: the mode menu on the key line, then its help.
  hooks.changeMode = [&] {
    ++menus;
    // The hook leaves the key line as the current window, so EditLine has to select the edit
    // window again, or the next letters would go into the help.
    SelectWindow(keyLine);
    ClearWindow();
    WriteText("new help");
  };

  EditLine(text, 8, hooks);

  // Both F1 and Ctrl-O call the hook. The text is "abc" after the second call; Left goes back to
  // position 2, and d makes "abdc" with the cursor at 3.
  EXPECT_EQ(menus, 2);
  EXPECT_EQ(Contents(text), "abdc");
  EXPECT_EQ(CurrentWindow(), editing);
  EXPECT_EQ(console.Text(kFieldColumn, kFieldRow, 5), "abdc ");
  EXPECT_EQ(console.Cursor().column, kFieldColumn + 3);
  EXPECT_EQ(console.Text(10, 23, 8), "new help");
}

TEST(LineEditor, F1WithoutAModeHookIsIgnored) {
  ScriptedConsole console("a{F1}b{Enter}");
  StartScreen(console);
  OpenWindow(kKeyLineSpec);
  WriteText("old help");
  OpenWindow(kEditSpec);
  MoveCursor(5, 2);
  auto text = TextArray<8>("");

  // Only changeMode is empty here: F1 must neither call it nor end the edit, and b still follows
  // a.
  EditLine(text, 8, EditHooks{.closeWindows = [] {}, .changeMode = {}});

  EXPECT_EQ(Contents(text), "ab");
  EXPECT_EQ(console.Text(10, 23, 8), "old help");
}

}  // namespace
}  // namespace cltutor
