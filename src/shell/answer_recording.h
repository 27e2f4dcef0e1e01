// The tutor's answer log: every answer the lesson settles or shows becomes
// a line of answers.jsonl in the working directory, written before the next
// exercise is shown. A log that cannot be written never stops the lesson:
// the student is told once, on the free top row of the introduction's
// screen, that the answers are not being recorded (not in a plain lesson,
// whose screens are as they always were), and everything else goes on.
#pragma once

#include <memory>
#include <string>

#include "answer_log/answer_log_writer.h"
#include "answer_log/answer_record.h"
#include "screen/screen_services.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

class AnswerRecording {
 public:
  // Opens the log in the working directory; `enabled` false (cltutor
  // --no-log) writes nothing and opens nothing.
  explicit AnswerRecording(bool enabled);

  // The observer that writes `lesson`'s answers; the recording must outlive it.
  AnswerObserver ObserverFor(const LessonState& lesson);

  // Once after the log has failed: opens the notice on the free top row
  // of the screen in the lesson's language and returns it (the caller
  // closes it); otherwise, and in a plain lesson, returns no window.
  Window TakeNotice(const LessonState& lesson);

 private:
  void Write(const LessonState& lesson, const JudgedAnswer& answer);

  std::unique_ptr<AnswerLogWriter> writer_;
  std::string run_;  // 16 hexadecimal digits, random, one per start
  bool noticeDue_ = false;
  bool noticeShown_ = false;
};

// The record of one answer: the lesson's name, language, topic and mode at
// that moment, with the time given (ISO 8601, UTC, milliseconds).
AnswerRecord RecordOf(const LessonState& lesson, const JudgedAnswer& answer, std::string time,
                      std::string run);

// The time now as the log writes it: 2027-01-02T20:50:02.123Z.
std::string UtcTimeText();

}  // namespace cltutor
