// The topic "Reduction step": six combinators drawn at random from "cmb.txt";
// under each the student performs one weak reduction step of its exercises
// until one is answered right or five have been worked. A wrong or empty
// answer types out a hint; after two failures the program answers, and then
// answers the next exercise as a demonstration.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The driver of the reduction-step topic. Reads "cmb.txt" afresh. A file
// that cannot be read is named in a window with the file-access message and
// the working directory, a file the topic cannot work with with its first
// fault; after a key the driver returns, the topic not started and
// topicScore left as it was. Otherwise sets topicScore to 0,
// scores into it, and returns after the GradeWindow, also when the student
// ends the topic with Esc. Never consults or changes the mode.
void StepTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
