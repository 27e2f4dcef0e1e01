/*
 * Checks both ways a key arrives, as a typed character and as a curses key code: each ends in a
 * KeyPress, a character with a scan code, or in nullopt where the program has no key for it.
 */
#include "screen/terminal_keys.h"

#include <gtest/gtest.h>

// Has to come before curses.h, which reads it to declare the wide-character interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <optional>
#include <ostream>

namespace cltutor {

// Stands outside the unnamed namespace so that googletest finds it by argument-dependent lookup.
void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << static_cast<int>(key.ch) << "/" << static_cast<int>(key.scan);
}

namespace {

struct CharacterCase {
  char32_t typed;
  std::optional<KeyPress> key;
};

// Both Backspace codes are Backspace, whichever one the terminal's
// description names: vt100 says Ctrl-H, xterm 127.
const CharacterCase kCharacters[] = {
    {127, KeyPress{8, scan::Backspace}}, {8, KeyPress{8, scan::Backspace}},
    {13, KeyPress{13, scan::Enter}},     {10, KeyPress{13, scan::Enter}},
    {27, KeyPress{27, scan::Esc}},       {U'a', KeyPress{'a', 30}},
    {U'ж', KeyPress{166, 39}},           {1, KeyPress{1, 30}},
    {U'€', std::nullopt},                {0, std::nullopt},
};

class TypedCharacters : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(TypedCharacters, BecomeTheirPcKeys) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(KeyFromCharacter(c.typed), c.key) << static_cast<unsigned>(c.typed);
}

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharacters, ::testing::ValuesIn(kCharacters));

TEST(CursesKeys, NamedKeysBecomeExtendedKeysOrTheirCharacters) {
  EXPECT_EQ(KeyFromCursesCode(KEY_BACKSPACE), (KeyPress{8, scan::Backspace}));
  // Extended keys carry character 0, so the scan code alone tells them apart.
  EXPECT_EQ(KeyFromCursesCode(KEY_F(1)), (KeyPress{0, scan::F1}));
  EXPECT_EQ(KeyFromCursesCode(KEY_DC), (KeyPress{0, scan::Del}));
  EXPECT_EQ(KeyFromCursesCode(KEY_ENTER), (KeyPress{13, scan::Enter}));
  EXPECT_EQ(KeyFromCursesCode(KEY_MOUSE), std::nullopt);
}

}  // namespace
}  // namespace cltutor
