// The terms study: complete reduction of a combinator expression and the
// representation of a lambda term over I, K, S or over I, B, C, S. The student picks an exercise from a list;
// the program steps it to its end, one line of the AnswerWindow per step,
// and in DoItYourself mode the student types every line.
#pragma once

#include <cstdint>

#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_row.h"

namespace cltutor {

// The drivers of the three topics of the terms study, each working its own
// kind. Each sets topicScore to 0 and scores into it. Returns when the
// student leaves the list with Esc (after the GradeWindow in DoItYourself
// mode); throws LessonPointJump after Esc in an answer, every window closed
// and the points kept.
void CompleteReductionTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);
void IksBasisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);
void IbcsBasisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

}  // namespace cltutor
