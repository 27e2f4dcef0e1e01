// The spine of the program: passes through the introduction and a topic
// until the student quits, then the result goes to the journal.
#pragma once

#include <cstdint>

#include "screen/console.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// The whole lesson; returns when the student has quit and the journal is written.
void RunLesson(LessonState& lesson);

// Start-up and the lesson on a console: a fresh screen, the lesson, the last
// screen presented. Returns the exit status (0).
int RunTutor(Console& console, bool plain = false);

}  // namespace cltutor
