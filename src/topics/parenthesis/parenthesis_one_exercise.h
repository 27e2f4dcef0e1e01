// One given exercise on the parenthesis screen: the screen opens with the
// exercise as its only task, the student restores its parentheses as in the
// topic's Do-it-yourself mode (the same judging, explanations and points),
// a key is awaited and the screen closes. Esc in the answer closes the
// screen and throws LessonPointJump, the points kept in `score`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "topics/kit/given_exercise.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The longest task the screen shows whole: the columns before the answer field.
inline constexpr std::size_t kGivenParenthesisTaskWidth = 12;

// Scores into `score` (not reset) by the mode in `lesson`.
GivenOutcome ParenthesisOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                                    const GivenExercise& given);

}  // namespace cltutor
