// The spine of the program: passes through the introduction and a topic
// until the student quits, then the result goes to the journal.
#pragma once

#include <cstdint>

#include "screen/console.h"
#include "shell/answer_recording.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

// The whole lesson; returns when the student has quit and the journal is
// written. With a recording, its notice (when one is due) stands on the
// top row while the introduction and the menus are up.
void RunLesson(LessonState& lesson, AnswerRecording* recording = nullptr);

// Start-up and the lesson on a console: a fresh screen, the lesson, the last
// screen presented; the answers go to the answer log unless `log` is false
// (cltutor --no-log). Returns the exit status (0).
int RunTutor(Console& console, bool plain = false, bool log = true);

}  // namespace cltutor
