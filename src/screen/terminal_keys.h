// The keys a terminal delivers, as a PC keyboard would report them: the
// character and the scan code of the key.
#pragma once

#include <optional>

#include "screen/console.h"

namespace cltutor {

// A special key as curses reports it (KEY_UP, KEY_F(1), ...); none for a key
// a PC keyboard does not have.
std::optional<KeyPress> KeyFromCursesCode(int code);

// A typed character (Unicode, control codes included): its CP866 code with
// the scan code of the key that types it on a PC (US or Russian layout, 0
// when no key does); none when CP866 lacks the character.
std::optional<KeyPress> KeyFromCharacter(char32_t c);

}  // namespace cltutor
