#include "screen/terminal_keys.h"

#include <array>
#include <string_view>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "basics/cp866.h"

namespace cltutor {
namespace {

constexpr KeyPress Extended(std::uint8_t scan) { return {0, scan}; }

// Rows of the PC keyboard, each string giving the characters of consecutive
// keys from the scan code beside it (unshifted, shifted, Russian layout).
struct KeyRow {
  std::uint8_t firstScan;
  std::u32string_view keys;
};
constexpr std::array kKeyRows = {
    KeyRow{2, U"1234567890-="},  KeyRow{2, U"!@#$%^&*()_+"},
    KeyRow{16, U"qwertyuiop[]"}, KeyRow{16, U"QWERTYUIOP{}"},
    KeyRow{30, U"asdfghjkl;'`"}, KeyRow{30, U"ASDFGHJKL:\"~"},
    KeyRow{43, U"\\zxcvbnm,./"}, KeyRow{43, U"|ZXCVBNM<>?"},
    KeyRow{16, U"йцукенгшщзхъ"}, KeyRow{16, U"ЙЦУКЕНГШЩЗХЪ"},
    KeyRow{30, U"фывапролджэё"}, KeyRow{30, U"ФЫВАПРОЛДЖЭЁ"},
    KeyRow{44, U"ячсмитьбю"},    KeyRow{44, U"ЯЧСМИТЬБЮ"},
};

std::uint8_t ScanOfCharacter(char32_t c) {
  if (c == U' ') return 57;
  for (const KeyRow& row : kKeyRows) {
    auto at = row.keys.find(c);
    if (at != std::u32string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return 0;
}

}  // namespace

std::optional<KeyPress> KeyFromCursesCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return Extended(static_cast<std::uint8_t>(59 + code - KEY_F(1)));
  switch (code) {
    case KEY_F(11): return Extended(133);
    case KEY_F(12): return Extended(134);
    case KEY_UP: return Extended(scan::Up);
    case KEY_DOWN: return Extended(scan::Down);
    case KEY_LEFT: return Extended(scan::Left);
    case KEY_RIGHT: return Extended(scan::Right);
    // The keypad and the editing block report the same keys; vt220-style
    // terminals call Home and End "Find" and "Select".
    case KEY_HOME: case KEY_A1: case KEY_FIND: return Extended(scan::Home);
    case KEY_END: case KEY_C1: case KEY_SELECT: return Extended(scan::End);
    case KEY_PPAGE: case KEY_A3: return Extended(73);
    case KEY_NPAGE: case KEY_C3: return Extended(81);
    case KEY_B2: case KEY_BEG: return Extended(76);
    case KEY_IC: return Extended(scan::Ins);
    case KEY_DC: return Extended(scan::Del);
    case KEY_BTAB: return Extended(15);
    case KEY_BACKSPACE: return KeyPress{8, scan::Backspace};
    case KEY_ENTER: return KeyPress{13, scan::Enter};
    default: return std::nullopt;
  }
}

std::optional<KeyPress> KeyFromCharacter(char32_t c) {
  switch (c) {
    case 27: return KeyPress{27, scan::Esc};
    case 13: case 10: return KeyPress{13, scan::Enter};
    case 8: case 127: return KeyPress{8, scan::Backspace};
    case 9: return KeyPress{9, 15};
    case 0: return std::nullopt;  // Ctrl-@ would read as an extended key
    default: break;
  }
  if (c < 32) {
    // Ctrl with a letter or one of @ [ \ ] ^ _: the control character and
    // the scan code of that key.
    char32_t base = c + 0x60;
    if (c >= 27) base = c + 0x40;
    return KeyPress{static_cast<std::uint8_t>(c), ScanOfCharacter(base)};
  }
  auto code = UnicodeToCp866(c);
  if (!code) return std::nullopt;
  return KeyPress{*code, ScanOfCharacter(c)};
}

}  // namespace cltutor
