// The two resumption points of the lesson, realised as exceptions caught at
// the place that arms them. They carry no data and unwind only control: every
// variable and every window stays as the jumping code left it.
#pragma once

namespace cltutor {

// Thrown to abandon a topic (or the name prompt): resumes at the LessonPoint.
struct LessonPointJump {};

// Thrown by the term reader after it has shown its message: resumes at the
// AnswerRecoveryPoint the topic armed around the reading.
struct AnswerPointJump {};

}  // namespace cltutor
