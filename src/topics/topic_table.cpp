#include "topics/topic_table.h"

#include <array>

#include "basics/cp866.h"
#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis_topic.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {

namespace {

// Topics whose screens are still to come say so in one line and go back to
// the introduction.
void TopicNotAvailable(LessonState& lesson, std::int16_t& /*topicScore: left as it is*/) {
  constexpr WindowSpec kNotice = {
      .Left = 10, .Top = 11, .Right = 69, .Bottom = 13,
      .TextFore = colour::White, .TextBack = colour::Red,
      .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
      .FrameChars = kDoubleFrame, .FrameFore = colour::White, .FrameBack = colour::Red};
  constexpr Bilingual kText = {"This topic is not available yet. Press any key.",
                               "Эта тема пока недоступна. Нажмите любую клавишу."_cp866};
  Window notice = OpenWindow(kNotice);
  MoveCursor(2, 1);
  WriteText(kText.In(lesson.Language));
  WaitForKey();
  CloseWindow(notice);
}

constexpr std::array<TopicDriver, kTopicCount> kDrivers = {
    ParenthesisTopic,      // 0 "Parenthesis in combinators"
    TopicNotAvailable,     // 1 "Reduction step"
    TermsStudyTopic,       // 2 "Complete reduction"
    TermsStudyTopic,       // 3 "Term representation in IKS basis"
    TermsStudyTopic,       // 4 "Term representation in IBCS basis"
    CombinatorStudyTopic,  // 5 "Standart system expanding"
};

}  // namespace

TopicDriver DriverOf(std::uint16_t topic) { return kDrivers[topic < kTopicCount ? topic : 0]; }

}  // namespace cltutor
