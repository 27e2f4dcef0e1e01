/*
 * Picks a locale that can show Unicode and builds the table that maps each CP866 byte to the
 * character drawn for it. ChooseTerminalLocale comes first, since wcwidth in TerminalGlyphs
 * answers by the locale then in force.
 */
#include "screen/terminal_glyphs.h"

#include <clocale>
#include <cwchar>
#include <langinfo.h>
#include <string_view>

#include "basics/cp866.h"

namespace cltutor {

namespace {

bool CodesetIsUtf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// What stands for a CP866 character when the terminal can show no Unicode.
wchar_t AsciiStandIn(unsigned char b) {
  if (b >= 32 && b < 127) return b;
  if (b == 24) return '^';
  if (b == 25) return 'v';
  if (b == 26) return '>';
  if (b == 27) return '<';
  // The shade and block ranges and the straight lines are tested before the wide range below,
  // which would otherwise claim them: 0xBA gives '|' here, while 0xBB falls through to '+'.
  if ((b >= 0xB0 && b <= 0xB2) || (b >= 0xDB && b <= 0xDF)) return '#';
  if (b == 0xB3 || b == 0xBA) return '|';
  if (b == 0xC4 || b == 0xCD) return '-';
  if (b >= 0xB4 && b <= 0xDA) return '+';
  return b == 0 || b == 0xFF ? ' ' : '?';
}

}  // namespace

bool ChooseTerminalLocale() {
  std::setlocale(LC_ALL, "");
  if (CodesetIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_ALL, name) && CodesetIsUtf8()) return true;
  return false;
}

std::array<wchar_t, 256> TerminalGlyphs(bool unicode) {
  std::array<wchar_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    wchar_t wc = static_cast<wchar_t>(kCp866ToUnicode[byte]);
    glyphs[byte] = unicode && wcwidth(wc) == 1 ? wc : AsciiStandIn(byte);
  }
  return glyphs;
}

}  // namespace cltutor
