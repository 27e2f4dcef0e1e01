#include "shell/lesson_loop.h"

#include "screen/cp866.h"
#include "screen/screen_services.h"
#include "screen/window_effects.h"
#include "shell/introduction.h"
#include "shell/journal.h"
#include "shell/recovery_points.h"
#include "topics/parenthesis_topic.h"

namespace cltutor {
namespace {

// Topics whose screens are still to come say so in one line and go back to
// the introduction.
void ShowTopicNotAvailable(Language language) {
  constexpr WindowSpec kNotice = {
      .Left = 10, .Top = 11, .Right = 69, .Bottom = 13, .TextFore = 15, .TextBack = 4,
      .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
      .FrameChars = kDoubleFrame, .FrameFore = 15, .FrameBack = 4};
  Window notice = OpenWindow(kNotice);
  MoveCursor(2, 1);
  if (language == Language::English)
    WriteText("This topic is not available yet. Press any key.");
  else
    WriteText(Cp866("Эта тема пока недоступна. Нажмите любую клавишу."));
  WaitForKey();
  CloseWindow(notice);
}

void RunTopic(LessonState& lesson, std::int16_t& topicScore) {
  switch (lesson.Topic) {
    case 0:
      ParenthesisTopic(lesson, topicScore);
      break;
    default:
      ShowTopicNotAvailable(lesson.Language);
      break;
  }
}

}  // namespace

void RunLesson(LessonState& lesson) {
  HideCursor();
  bool continueLesson = true;
  std::uint16_t passNumber = 1;
  std::int16_t topicScore = 0;
  for (;;) {
    try {
      RunIntroAndMenus(lesson, continueLesson, passNumber);
    } catch (const LessonPointJump&) {
      continue;  // the introduction starts again; the pass does not count
    }
    ++passNumber;
    if (!continueLesson) {
      RecordResult(lesson.StudentName, topicScore);
      return;
    }
    try {
      RunTopic(lesson, topicScore);
    } catch (const LessonPointJump&) {
      // The topic was abandoned; its points stay in topicScore.
    }
  }
}

int RunTutor(Console& console) {
  StartScreen(console);  // also tells whether the display is monochrome
  LessonState lesson;    // value-initialised: an empty name
  RunLesson(lesson);
  StopScreen();
  return 0;
}

}  // namespace cltutor
