// The waits of a topic screen for any key, and the key that ended one handed
// on to the edit that comes right after it, so that no typed key is lost.
#pragma once

#include <cstdint>
#include <optional>

#include "basics/language.h"
#include "screen/screen_services.h"

namespace cltutor {

// A key that ended a wait, kept for the edit that follows. Enter, Esc and F1
// keep their meaning in the editor and only end the wait; every other key
// (a character, a cursor or deletion key) is kept.
class TypedAhead {
 public:
  void Keep(KeyPress key);
  // The kept key, once, when no other key has been read since it was kept.
  std::optional<KeyPress> Take();

 private:
  std::optional<KeyPress> key_;
  std::uint32_t readsAt_ = 0;
};

// Waits for any key and returns it. While it waits, a screen's KeyLine says
// that any key goes on; what the KeyLine showed comes back after the key.
// Without a KeyLine (an empty handle) it only waits. The current window and
// its cursor stay as they were.
KeyPress WaitForAnyKey(Window keyLine, Language language);

}  // namespace cltutor
