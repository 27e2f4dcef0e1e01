// The practice: a topic that chooses each next exercise from what the
// student gets wrong. The student model is built from the student's lines
// of the answer log when the practice starts and follows every answer; each
// exercise, drawn by the generator for the model's choice, is worked on the
// screen of its kind's topic through that topic's one-exercise entry, with
// the level and the reason of the choice on the screen's free top row.
// Do-it-yourself only: the row has no mode menu.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The exercises of one visit of the practice.
inline constexpr int kPracticeExercises = 10;

// Sets topicScore to 0 and scores into it. Returns after the GradeWindow,
// or throws LessonPointJump after Esc in an answer, every window closed and
// the points kept; the lesson's mode is as it was in either case.
void PracticeTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
