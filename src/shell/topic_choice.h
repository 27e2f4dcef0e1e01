// The second half of a pass through the shell: the topic menu with its
// explanation panel, then, for a topic with a mode menu, the shell's mode
// menu. Takes the shell's windows away before it returns.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/shell_windows.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// Fills Topic, Mode (for a topic with a mode menu) and StudyKind (for a
// topic that sets one), then closes the KeyLine and implodes the IntroFrame.
void ChooseTopicAndMode(LessonState& lesson, ShellScreen& screen);

// Clears the current window (the explanation panel) and writes the
// explanation of topic `index`: at column 2, row 1, and past its 61st
// character on row 2.
void ShowExplanation(std::uint16_t index, Language language);

// The explanation of a topic as stored (CP866).
std::string_view ExplanationText(std::uint16_t index, Language language);

}  // namespace cltutor
