// The start of every pass through the shell: the two introduction pages
// (where the student may quit), the language menu and, on the first pass,
// the journal of best results and the name prompt. Then the topic and mode
// choice follows.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"

namespace cltutor {

// Returns with continueLesson false and every window closed when the student
// quits; otherwise with `lesson` filled in (language, on the first pass the
// name, topic, mode) and the screen free of the shell's windows.
void RunIntroAndMenus(LessonState& lesson, bool& continueLesson, std::uint16_t passNumber);

}  // namespace cltutor
