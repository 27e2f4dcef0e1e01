// Topic 1, "Reduction step": six combinators drawn at random from "cmb.txt";
// under each the student performs one weak reduction step of its exercises
// until one is answered right or five have been worked. A wrong or empty
// answer types out a hint; after two failures the program answers, and then
// answers the next exercise as a demonstration.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_frame.h"

namespace cltutor {

// A run scores at most 30 (six combinators, +5 each) and at least -60, so
// the limits lie where every grade can be earned.
inline constexpr GradeThresholds kStepThresholds = {.Top = 20, .Middle = 10};

// The driver of topic 1. Reads "cmb.txt" afresh (a file that cannot be read
// stops the program). A file the topic cannot work with is named in a window
// with its first fault; after a key the driver returns, the topic not
// started and topicScore left as it was. Otherwise sets topicScore to 0,
// scores into it, and returns after the GradeWindow, also when the student
// ends the topic with Esc. Never consults or changes the mode.
void StepTopic(LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
