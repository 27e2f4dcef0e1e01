// The drivers of the six topics, by topic number.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"

namespace cltutor {

// A topic driver: sets topicScore to 0 and scores into it; returns at the
// topic's end, or throws LessonPointJump when the student leaves it with
// every window of its screen closed.
using TopicDriver = void (*)(LessonState& lesson, std::int16_t& topicScore);

inline constexpr std::uint16_t kTopicCount = 6;

// The driver of lesson.Topic (0 to 5); a number outside them runs topic 0.
TopicDriver DriverOf(std::uint16_t topic);

}  // namespace cltutor
