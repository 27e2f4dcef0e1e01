// One given exercise on the reduction-step screen: the screen opens as the
// topic opens it, the combinator in its window and the redex on the first
// row; the student makes the step as in the topic (the same hints,
// explanations and points), a key is awaited and the screen closes. Esc in
// the answer closes the screen and throws LessonPointJump, the points kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "topics/kit/given_exercise.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The longest redex and reduct the screen's fields hold.
inline constexpr std::size_t kGivenStepTextWidth = 14;

// Scores into `score` (not reset).
GivenOutcome StepOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                             const GivenExercise& given);

}  // namespace cltutor
