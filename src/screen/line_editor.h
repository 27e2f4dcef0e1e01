// The one-line editor of every typed input: a fixed field at the cursor,
// insert and overwrite modes, cursor keys; Esc abandons the topic, F1 changes
// the mode without leaving the field.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "screen/screen_services.h"
#include "shell/lesson_state.h"

namespace cltutor {

// What a calling screen hands the editor.
struct EditHooks {
  // Esc: closes the caller's windows with their shadows; none closes nothing.
  std::function<void()> closeWindows;
  // F1: runs the screen's mode menu; none means F1 is ignored.
  std::function<void()> runModeMenu;
  // Where EditKeyHelp is written again after the mode menu.
  Window keyLine;
  Language language = Language::English;
};

// Edits `text` (NUL-terminated, or full without a terminator; text.size() is
// the capacity) in a field of `fieldWidth` columns starting at the cursor of
// the current window. Returns on Enter. On Esc puts the text given back, calls
// hooks.closeWindows and throws LessonPointJump.
void EditLine(std::span<char> text, std::uint16_t fieldWidth, const EditHooks& hooks = {});

}  // namespace cltutor
