// The terms study: complete reduction of a combinator
// expression (StudyKind 1) and the representation of a lambda term over
// I, K, S (2) or I, B, C, S (3). The student picks an exercise from a list;
// the program steps it to its end, one line of the AnswerWindow per step,
// and in DoItYourself mode the student types every line.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The driver of the terms study topics, by the row's study kind. Sets topicScore to 0
// and scores into it. Returns when the student leaves the list with Esc
// (after the GradeWindow in DoItYourself mode); throws LessonPointJump after
// Esc in an answer, every window closed and the points kept.
void TermsStudyTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
