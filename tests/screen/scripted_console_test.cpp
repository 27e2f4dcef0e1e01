/*
 * Checks the console that replaces keyboard, display and clock in tests. A script in UTF-8 is
 * turned into key presses with CP866 characters and PC scan codes; reading and pausing record the
 * picture last presented, and pauses move a virtual clock instead of taking real time.
 */
#include "screen/scripted_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cltutor {
namespace {

// Reads a script to its end as character and scan code pairs. KeysLeft has to guard the loop,
// because reading past the last key throws.
std::vector<std::pair<int, int>> Keys(std::string_view script) {
  ScriptedConsole console(script);
  std::vector<std::pair<int, int>> keys;
  while (console.KeysLeft() > 0) {
    const KeyPress k = console.ReadKey();
    keys.emplace_back(k.ch, k.scan);
  }
  return keys;
}

using Pairs = std::vector<std::pair<int, int>>;

TEST(ScriptedConsole, NamedKeysCarryTheirPcCodes) {
  struct Case {
    std::string_view script;
    Pairs keys;
  };
  // Keys without a character carry 0 and are told apart by scan code alone. Ctrl with a letter
  // gives its place in the alphabet and scan code 0, so Ctrl-S is 19. Names ignore case, and both
  // CR and LF mean Enter.
  const Case cases[] = {
      {"{Esc}{Enter}{Bksp}{Tab}", {{27, 1}, {13, 28}, {8, 14}, {9, 15}}},
      {"{F1}{Up}{Down}{Left}{Right}", {{0, 59}, {0, 72}, {0, 80}, {0, 75}, {0, 77}}},
      {"{Home}{End}{Ins}{Del}", {{0, 71}, {0, 79}, {0, 82}, {0, 83}}},
      {"{esc}{ENTER}{f1}", {{27, 1}, {13, 28}, {0, 59}}},
      {"{Ctrl-A}{Ctrl-S}{ctrl-z}", {{1, 0}, {19, 0}, {26, 0}}},
      {"\x1b\r\n\b\t", {{27, 1}, {13, 28}, {13, 28}, {8, 14}, {9, 15}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(c.script), c.keys) << c.script;
}

TEST(ScriptedConsole, OrdinaryCharactersCarryTheScanCodeOfTheirKey) {
  struct Case {
    std::string_view script;
    Pairs keys;
  };
  // Both cases of a letter share one scan code, as do Latin and Cyrillic letters on the same key:
  // q and й both give 16. A doubled opening brace stands for one brace, while a closing brace
  // needs no doubling.
  const Case cases[] = {
      {"qQaAzZ", {{'q', 16}, {'Q', 16}, {'a', 30}, {'A', 30}, {'z', 44}, {'Z', 44}}},
      {"1!0=-", {{'1', 2}, {'!', 2}, {'0', 11}, {'=', 13}, {'-', 12}}},
      {" {{}()", {{' ', 57}, {'{', 26}, {'}', 27}, {'(', 10}, {')', 11}}},
      {"йЙфяёЁ", {{0xA9, 16}, {0x89, 16}, {0xE4, 30}, {0xEF, 44}, {0xF1, 41}, {0xF0, 41}}},
      {"№░", {{0xFC, 0}, {0xB0, 0}}},  // characters without a key of their own
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(c.script), c.keys) << c.script;

  // No ordinary character may pass for a named key in a menu.
  std::string all;
  // The opening brace is left out because it would begin a key name.
  for (int ch = 32; ch < 127; ++ch)
    if (ch != '{') all += static_cast<char>(ch);
  all += "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  for (auto [ch, code] : Keys(all)) {
    for (int named : {1, 14, 15, 28, 59, 71, 72, 75, 77, 79, 80, 82, 83}) EXPECT_NE(code, named) << ch;
    EXPECT_NE(ch, 0);
  }
}

// A script is accepted whole or not at all: "abc{" begins with three good characters, yet none of
// them is queued.
TEST(ScriptedConsole, BadScriptsThrowAndAddNothing) {
  for (std::string_view bad : {"{Foo}", "{Ctrl-1}", "{Ctrl-}", "{F2}", "{Enter", "abc{", "€"}) {
    ScriptedConsole console;
    EXPECT_THROW(console.AddKeys(bad), std::invalid_argument) << bad;
    EXPECT_EQ(console.KeysLeft(), 0u) << bad;
  }
}

TEST(ScriptedConsole, RunsOutLoudlyAndAppends) {
  ScriptedConsole console("a");
  console.AddKeys("b{Up}");
  EXPECT_EQ(console.KeysLeft(), 3u);
  EXPECT_EQ(console.ReadKey().ch, 'a');
  EXPECT_EQ(console.ReadKey().ch, 'b');
  EXPECT_EQ(console.ReadKey().scan, scan::Up);
  EXPECT_THROW(console.ReadKey(), KeyScriptExhausted);
  // The read that threw is not counted.
  EXPECT_EQ(console.KeysRead(), 3u);
}

// The first key is read at 500, the pauses of 40 and 2 bring the clock to 542, and neither
// presenting nor reading a key moves it.
TEST(ScriptedConsole, RecordsFramesAtKeysAndPausesOnAVirtualClock) {
  ScriptedConsole console("xy", 500);
  EXPECT_EQ(console.NowMs(), 500u);
  ScreenImage screen{};
  screen[2][3] = Cell{0xC9, 0x1F};
  screen[2][4] = Cell{0x8F, 0x1F};  // П
  console.Present(screen, {3, 2, true});
  console.ReadKey();
  console.Pause(40);
  // Changes only the local image; the frames recorded so far must keep their corner character.
  screen[2][3].ch = 'A';
  console.Present(screen, {});
  console.Pause(2);
  console.ReadKey();

  EXPECT_EQ(console.NowMs(), 542u);
  EXPECT_EQ(console.TotalPauseMs(), 42u);
  EXPECT_EQ(console.Pauses(), (std::vector<unsigned>{40, 2}));
  ASSERT_EQ(console.KeyFrames().size(), 2u);
  EXPECT_EQ(FrameText(console.AtKey(0).screen, 3, 2, 2), "╔П");
  EXPECT_EQ(console.AtKey(0).cursor, (CursorState{3, 2, true}));
  EXPECT_EQ(console.AtKey(0).timeMs, 500u);
  EXPECT_EQ(FrameText(console.AtKey(1).screen, 3, 2, 2), "AП");
  // The second key is read at 542, but its frame was presented at 540, and a frame carries the
  // time it was presented.
  EXPECT_EQ(console.AtKey(1).timeMs, 540u);
  EXPECT_EQ(FrameText(console.PauseFrames()[0].screen, 3, 2, 1), "╔");
  EXPECT_EQ(console.Text(3, 2, 2), "AП");
  EXPECT_EQ(console.Char(3, 2), 'A');
  EXPECT_EQ(console.Attr(4, 2), 0x1F);
  EXPECT_THROW(console.AtKey(2), std::out_of_range);
}

TEST(ScriptedConsole, TextShowsTheGlyphsOfTheControlRangeAndClipsToTheScreen) {
  ScriptedConsole console;
  ScreenImage screen{};
  screen[0][0].ch = 0;
  screen[0][1].ch = 24;
  screen[0][2].ch = 25;
  screen[0][79].ch = 'z';
  console.Present(screen, {});
  EXPECT_EQ(console.Text(0, 0, 3), " ↑↓");
  EXPECT_EQ(console.Text(78, 0, 10), " z");
  // Columns -2 and -1 are skipped, not padded, so only the blank for character 0 at column 0
  // remains.
  EXPECT_EQ(console.Text(-2, 0, 3), " ");
  EXPECT_EQ(console.Text(0, 25, 3), "");
  EXPECT_EQ(console.RowText(0).size(), 80u + 2 * 2);  // ↑ and ↓ take 3 bytes each
}

}  // namespace
}  // namespace cltutor
