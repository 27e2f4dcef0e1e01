// Topic 0, "Parenthesis in combinators": the student restores the parentheses
// of eight abbreviated expressions; an answer counts when it reads to the same
// term as the task. A score above 20 after the first eight earns the offer of
// eight prize tasks.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"
#include "topics/parenthesis/parenthesis_exercises.h"

namespace cltutor {

// The driver of the parenthesis topic. Sets topicScore to 0 and scores into
// it; the mode may change through F1 and stays changed in `lesson`. Returns
// after the GradeWindow, or throws LessonPointJump after Esc with every
// window closed and topicScore holding the points scored so far.
void ParenthesisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
