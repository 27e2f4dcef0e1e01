// The terms study by study kind 1 (complete reduction), 2 (I, K, S) or
// 3 (I, B, C, S): its plan and the driver of its topic.
#pragma once

#include <array>
#include <cstdint>

#include "topics/kit/topic_row.h"
#include "topics/terms_study/study_kinds.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor::testing {

inline const terms_study::StudyPlan& StudyPlanOf(std::uint16_t kind) {
  return terms_study::kStudyPlans.at(kind - 1u);
}

inline TopicDriver StudyDriverOf(std::uint16_t kind) {
  constexpr std::array<TopicDriver, 3> kDrivers = {CompleteReductionTopic, IksBasisTopic,
                                                   IbcsBasisTopic};
  return kDrivers.at(kind - 1u);
}

}  // namespace cltutor::testing
