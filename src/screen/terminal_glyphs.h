// The terminal console's locale, and the glyph that stands for each CP866
// character on the terminal.
#pragma once

#include <array>

namespace cltutor {

// Sets the user's locale, or a UTF-8 one when the user's is not: ncursesw
// shows no box drawing or Cyrillic without one. False when none could be had.
bool ChooseTerminalLocale();

// The glyph of every CP866 byte: its Unicode character where the locale
// shows it in one column (and `unicode` is true), else a plain stand-in.
std::array<wchar_t, 256> TerminalGlyphs(bool unicode);

}  // namespace cltutor
