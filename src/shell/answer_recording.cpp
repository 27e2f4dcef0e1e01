/*
 * Turns judged answers into lines of the answer log. The constructor opens the writer, ObserverFor
 * hands out a callback bound to one lesson, and a call to it goes through Write, which takes the
 * time, builds the record with RecordOf and appends the line. A failure at opening or appending
 * only sets noticeDue_; TakeNotice later turns that flag into a window, at most once per object.
 * With recording off there is no writer and the observer is empty.
 */
#include "shell/answer_recording.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "answer_log/answer_json.h"
#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "basics/language.h"
#include "screen/colours.h"
#include "topics/kit/verdict_word.h"
#include "topics/topic_table.h"

namespace cltutor {

namespace {

constexpr Bilingual kNotRecorded = {
    " Your answers are not being recorded: answers.jsonl cannot be written.",
    " Ваши ответы не записываются: файл answers.jsonl недоступен."_cp866};

// The top row of the screen, above the introduction's frame, which the
// introduction and the menus leave free.
constexpr WindowSpec kNoticeRow = {.Left = 0, .Top = 0, .Right = 79, .Bottom = 0,
                                   .TextFore = colour::Yellow, .TextBack = colour::Black};

std::string NewRunId() {
  std::random_device device;
  // Two draws fill the upper and the lower half. The cast comes before the shift because shifting
  // a 32-bit value by 32 is undefined.
  const std::uint64_t id = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
  return text;
}

std::string_view ModeWordText(ExerciseMode mode) {
  switch (mode) {
    case ExerciseMode::Automatic: return "automatic";
    case ExerciseMode::Guided: return "guided";
    case ExerciseMode::DoItYourself: return "yourself";
  }
  return "automatic";
}

// RecordOf sends the name and the answer's CP866 texts through here; the words for topic, mode and
// verdict are copied unchanged.
std::string Utf8(std::string_view cp866) { return Cp866ToUtf8(cp866); }

}  // namespace

std::string UtcTimeText() {
  const auto now = std::chrono::system_clock::now();
  // One clock reading gives both parts, so the fraction belongs to its second: 5123 ms becomes
  // second 5 and .123.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

AnswerRecord RecordOf(const LessonState& lesson, const JudgedAnswer& answer, std::string time,
                      std::string run) {
  std::string name(TextOf(lesson.StudentName));
  // An all-blank name gives npos, and npos + 1 wraps to 0, so the whole text is erased; a name of
  // four letters and four blanks is cut from index 4.
  name.erase(name.find_last_not_of(' ') + 1);
  AnswerRecord record = {.v = kAnswerLogVersion,
          .time = std::move(time),
          .run = std::move(run),
          .name = Utf8(name),
          .lang = lesson.Language == Language::Russian ? "ru" : "en",
          .topic = std::string(TopicRowOf(lesson.Topic).word),
          .mode = std::string(ModeWordText(lesson.Mode)),
          .exercise = Utf8(answer.exercise),
          .combinator = Utf8(answer.combinator),
          .attempt = answer.attempt,
          .answer = Utf8(answer.answer),
          .verdict = std::string(VerdictWord(answer.verdict)),
          .category = std::string(answer.category),
          .explanation = Utf8(answer.explanation),
          .hints = answer.hints,
          .points = answer.points,
          .ms = static_cast<std::int64_t>(answer.ms),
          .kind = std::string(lesson.practice.kind),
          .level = lesson.practice.kind.empty() ? 0 : lesson.practice.level,
          .target = std::string(lesson.practice.target),
          .item = static_cast<int>(lesson.practice.item)};
  return record;
}

AnswerRecording::AnswerRecording(bool enabled) : run_(NewRunId()) {
  if (!enabled) return;
  writer_ = std::make_unique<AnswerLogWriter>(kAnswerLogFile);
  noticeDue_ = !writer_->Usable();
}

AnswerObserver AnswerRecording::ObserverFor(const LessonState& lesson) {
  if (!writer_) return {};
  // Holds this object and the lesson by reference, so neither may be moved or destroyed while the
  // observer is in use.
  return [this, &lesson](const JudgedAnswer& answer) { Write(lesson, answer); };
}

void AnswerRecording::Write(const LessonState& lesson, const JudgedAnswer& answer) {
  // writer_ needs no null test: Write is reached only through the observer, which is empty when
  // there is no writer.
  if (!writer_->Usable()) return;
  if (!writer_->Append(AnswerLine(RecordOf(lesson, answer, UtcTimeText(), run_)))) noticeDue_ = true;
}

Window AnswerRecording::TakeNotice(const LessonState& lesson) {
  // A plain lesson returns before noticeShown_ is set, so it does not use up the notice.
  if (!noticeDue_ || noticeShown_ || lesson.Plain) return {};
  noticeShown_ = true;
  const Window previous = CurrentWindow();
  Window notice = OpenWindow(kNoticeRow);
  MoveCursor(1, 1);
  WriteText(kNotRecorded.In(lesson.Language));
  SelectWindow(previous);
  return notice;
}

}  // namespace cltutor
