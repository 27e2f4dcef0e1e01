#include "shell/lesson_loop.h"

#include "basics/recovery_points.h"
#include "screen/screen_services.h"
#include "shell/introduction.h"
#include "shell/journal.h"
#include "topics/topic_table.h"

namespace cltutor {

void RunLesson(LessonState& lesson, AnswerRecording* recording) {
  HideCursor();
  bool continueLesson = true;
  std::uint16_t passNumber = 1;
  std::int16_t topicScore = 0;
  for (;;) {
    Window notice = recording != nullptr ? recording->TakeNotice(lesson) : Window{};
    try {
      RunIntroAndMenus(lesson, continueLesson, passNumber);
    } catch (const LessonPointJump&) {
      if (notice) CloseWindow(notice);
      continue;  // the introduction starts again; the pass does not count
    }
    if (notice) CloseWindow(notice);
    ++passNumber;
    if (!continueLesson) {
      RecordResult(lesson.StudentName, topicScore, lesson.Language, lesson.Plain);
      return;
    }
    try {
      const TopicRow& topic = TopicRowOf(lesson.Topic);
      topic.driver(topic, lesson, topicScore);
    } catch (const LessonPointJump&) {
      // The topic was abandoned; its points stay in topicScore.
    }
  }
}

int RunTutor(Console& console, bool plain, bool log) {
  StartScreen(console);  // also tells whether the display is monochrome
  SetShellEditingKeys(!plain);
  LessonState lesson;    // value-initialised: an empty name
  lesson.Plain = plain;
  AnswerRecording recording(log);
  lesson.answerObserver = recording.ObserverFor(lesson);
  RunLesson(lesson, &recording);
  StopScreen();
  return 0;
}

}  // namespace cltutor
