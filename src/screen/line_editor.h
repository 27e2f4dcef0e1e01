// The one-line editor of every typed input: a fixed field at the cursor,
// insert and overwrite modes, cursor keys; Esc abandons the topic, F1 changes
// the mode without leaving the field.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "screen/screen_services.h"

namespace cltutor {

// What a calling screen hands the editor.
struct EditHooks {
  // Esc: closes the caller's windows with their shadows; none closes nothing.
  std::function<void()> closeWindows;
  // F1: lets the student change the mode (the screen's mode menu, then its
  // key help again); none means F1 is ignored. The window being edited is
  // selected again afterwards and editing goes on.
  std::function<void()> changeMode;
};

// Where an edit starts: the cursor's place in the text (at most the field's
// width), and a key already pressed that the editor takes as its first.
struct EditStart {
  std::size_t position = 0;
  std::optional<KeyPress> firstKey = std::nullopt;
};

// Edits `text` (NUL-terminated, or full without a terminator; text.size() is
// the capacity) in a field of `fieldWidth` columns starting at the cursor of
// the current window. Returns on Enter. On Esc puts the text given back, calls
// hooks.closeWindows and throws LessonPointJump.
void EditLine(std::span<char> text, std::uint16_t fieldWidth, const EditHooks& hooks = {},
              const EditStart& start = {});

// Turns Ctrl-E, Ctrl-K, Ctrl-U and Ctrl-W on (the default) or off for every
// edit that follows.
void SetShellEditingKeys(bool on);

}  // namespace cltutor
