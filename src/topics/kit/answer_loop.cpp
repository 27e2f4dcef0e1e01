/*
 * Runs the attempts at one answer and reports each to the lesson's observer. The loop takes a
 * judged answer from the read hook, lets the other hooks show the result, then passes the check to
 * the trace, which numbers and times it. When the failures are used up, the program's answer is
 * reported the same way. The read hook and the trace's points function are called without a test
 * and must be set; the other hooks may be empty.
 */
#include "topics/kit/answer_loop.h"

#include "topics/kit/judged_answer.h"

namespace cltutor {

namespace {

JudgedVerdict VerdictOf(const AnswerCheck& check) {
  switch (check.verdict) {
    case AnswerVerdict::Right: return JudgedVerdict::Right;
    case AnswerVerdict::Unreadable: return JudgedVerdict::Unreadable;
    // Empty and SameAsTask count as Wrong here; the category word keeps them apart.
    default: return JudgedVerdict::Wrong;
  }
}

std::string_view CategoryOf(const AnswerCheck& check) {
  switch (check.verdict) {
    case AnswerVerdict::Right: return {};
    case AnswerVerdict::Empty: return kEmptyAnswerCategory;
    case AnswerVerdict::SameAsTask: return kSameAsTaskCategory;
    case AnswerVerdict::Unreadable: return kUnreadableCategory;
    case AnswerVerdict::Wrong: break;
  }
  return MistakeName(check.diagnosis ? check.diagnosis->mistake : Mistake::Unknown);
}

// The explanation as MistakeNote shows it: none in a plain lesson, none for
// an answer the diagnosis cannot name.
std::string ExplanationOf(const AnswerCheck& check, const LessonState& lesson) {
  if (lesson.Plain || !check.diagnosis) return {};
  const Mistake mistake = check.diagnosis->mistake;
  if (mistake == Mistake::Right || mistake == Mistake::Unknown) return {};
  return ExplainDiagnosis(*check.diagnosis, lesson.Language);
}

std::uint64_t MsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
  // A negative count would turn into a huge number in the unsigned result.
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

}  // namespace

// The lesson is held by reference and must outlive the trace. Blanks at the end of the program's
// text are dropped, as they are from a typed answer.
AnswerTrace::AnswerTrace(const LessonState& lessonState, std::string exerciseText,
                         std::string programText, std::function<int(AnswerOutcome)> pointsFor,
                         std::string combinatorText)
    : lesson(lessonState),
      exercise(std::move(exerciseText)),
      programAnswer(std::move(programText.erase(programText.find_last_not_of(' ') + 1))),
      points(std::move(pointsFor)),
      combinator(std::move(combinatorText)) {}

void AnswerTrace::TellJudged(const AnswerCheck& check, int given,
                             std::chrono::steady_clock::time_point at) {
  // Counted even when nobody listens, so the first answer is number 1 and the program's answer
  // after two failures is number 3.
  ++answers;
  if (!lesson.answerObserver) return;
  // The exercise, combinator and answer are views into the trace and the check; an observer that
  // keeps them after the call must copy them.
  lesson.answerObserver({.exercise = exercise,
                         .combinator = combinator,
                         .attempt = answers,
                         .answer = check.typed,
                         .verdict = VerdictOf(check),
                         .category = CategoryOf(check),
                         .explanation = ExplanationOf(check, lesson),
                         .hints = hints,
                         .points = given,
                         .ms = MsBetween(shown, at)});
}

void AnswerTrace::TellProgram(int given) {
  ++answers;
  if (!lesson.answerObserver) return;
  lesson.answerObserver({.exercise = exercise,
                         .combinator = combinator,
                         .attempt = answers,
                         .answer = programAnswer,
                         .verdict = JudgedVerdict::Program,
                         .category = {},
                         .explanation = {},
                         .hints = hints,
                         .points = given,
                         .ms = MsBetween(shown, std::chrono::steady_clock::now())});
}

AnswerOutcome RunAnswerAttempts(const AnswerHooks& hooks, AnswerRules rules, AnswerTrace& trace) {
  AnswerOutcome outcome;
  // With two failures allowed, two wrong answers end the loop. An unreadable one that costs
  // nothing leaves the count as it was, so the same attempt is read again.
  while (outcome.failures < rules.allowedFailures) {
    AnswerCheck check = hooks.read(outcome.failures);
    // Taken before the hooks run, so the time they take is not charged to the student.
    const auto answeredAt = std::chrono::steady_clock::now();
    if (check.verdict == AnswerVerdict::Right) {
      // Set before the points are asked for: PointsPolicy gives the program's points while this is
      // false.
      outcome.right = true;
      if (hooks.right) hooks.right(check, outcome.failures);
      trace.TellJudged(check, trace.points(outcome), answeredAt);
      return outcome;
    }
    // Must come before the failed hook and the trace, which both get the diagnosis from the check.
    if (check.verdict == AnswerVerdict::Wrong && hooks.diagnose) check.diagnosis = hooks.diagnose(check);
    if (check.verdict != AnswerVerdict::Unreadable || rules.unreadableCounts) ++outcome.failures;
    if (hooks.failed) hooks.failed(check, outcome.failures);
    trace.TellJudged(check, 0, answeredAt);
    // Raised after the telling, so an answer reports the hints that came before it: 0 for the
    // first failure, 1 for the second.
    if (rules.readableFailureHints && check.verdict != AnswerVerdict::Unreadable) ++trace.hints;
  }
  if (hooks.programAnswers) hooks.programAnswers();
  trace.TellProgram(trace.points(outcome));
  return outcome;
}

void TellShownAnswer(const LessonState& lesson, std::string exercise, std::string shown, int points,
                     std::string combinator) {
  if (!lesson.answerObserver) return;
  // The points function can stay empty because TellProgram is handed the number itself.
  AnswerTrace trace(lesson, std::move(exercise), std::move(shown), {}, std::move(combinator));
  trace.TellProgram(points);
}

}  // namespace cltutor
