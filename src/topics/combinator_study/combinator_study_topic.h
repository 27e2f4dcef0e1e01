// The topic "Standart system expanding": the student defines new combinators
// by equations such as "G xyz = x(yz)", three in a series, and after each one
// reduces an expression in the extended system, at most six steps, in the
// three modes. After every series the student is asked whether to go on.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

void CombinatorStudyTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
