// One given exercise on the terms study screen of its kind: the screen
// opens with the exercise as the list's only item and the program steps it
// to its end while the student types every step, as in the topic's
// Do-it-yourself mode (the same rules, explanations and points); the key
// that ends the exercise closes the screen. Esc in an answer closes the
// screen and throws LessonPointJump, the points kept in `score`.
#pragma once

#include <cstdint>

#include "topics/kit/given_exercise.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// Each scores into `score` (not reset): complete reduction, a lambda term
// over I, K, S, and over I, B, C, S.
GivenOutcome ReductionOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                                  const GivenExercise& given);
GivenOutcome IksOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                            const GivenExercise& given);
GivenOutcome IbcsOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                             const GivenExercise& given);

}  // namespace cltutor
