// The second half of a pass through the shell: the topic menu with its
// explanation panel, then, for a topic with a mode menu, the shell's mode
// menu. Takes the shell's windows away before it returns.
#pragma once

#include "shell/shell_windows.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// Fills Topic and, for a topic with a mode menu, Mode; then closes the
// KeyLine and implodes the IntroFrame.
void ChooseTopicAndMode(LessonState& lesson, ShellScreen& screen);

}  // namespace cltutor
