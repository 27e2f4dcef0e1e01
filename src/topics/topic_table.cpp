#include "topics/topic_table.h"

#include <array>

#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/step/step_topic.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {

namespace {

constexpr std::array<TopicDriver, kTopicCount> kDrivers = {
    ParenthesisTopic,      // 0 "Parenthesis in combinators"
    StepTopic,             // 1 "Reduction step"
    TermsStudyTopic,       // 2 "Complete reduction"
    TermsStudyTopic,       // 3 "Term representation in IKS basis"
    TermsStudyTopic,       // 4 "Term representation in IBCS basis"
    CombinatorStudyTopic,  // 5 "Standart system expanding"
};

}  // namespace

TopicDriver DriverOf(std::uint16_t topic) { return kDrivers[topic < kTopicCount ? topic : 0]; }

}  // namespace cltutor
