// The attempts at one answer: read, judge, hint, and the program answering
// after the allowed failures. The topic's hooks do what differs: how the
// answer is typed and judged, what a failure shows, what a right answer and
// the program's answer write. Every attempt settled, and the program's
// answer, is told to the lesson's observer (topics/kit/judged_answer.h).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "terms/diagnosis.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/lesson_state.h"

namespace cltutor {

struct AnswerHooks {
  // Edits one answer and judges it; `failures` counts the failed attempts so far.
  std::function<AnswerCheck(int failures)> read = {};
  // A Wrong answer's diagnosis, made once and kept in the check for `failed`.
  std::function<Diagnosis(const AnswerCheck& check)> diagnose = {};
  // After an answer that is not right: the hint, the reader's fault or the
  // message; `failures` already counts this attempt when it counted.
  std::function<void(const AnswerCheck& check, int failures)> failed = {};
  // A right answer, after `failures` failed attempts: writes it as settled.
  std::function<void(const AnswerCheck& check, int failures)> right = {};
  // After the allowed failures: the program writes the answer.
  std::function<void()> programAnswers = {};
};

struct AnswerOutcome {
  bool right = false;  // false: the program answered
  int failures = 0;    // failed attempts before the answer was settled
};

struct AnswerRules {
  int allowedFailures = 2;
  bool unreadableCounts = true;  // a syntax error costs an attempt
  bool readableFailureHints = false;  // a failure that reads brings a hint (a rule, say)
};

// One exercise as the observer hears of it: what was asked, the answer the
// program gives, and the points of a settled answer. Made when the exercise
// is shown: the time of each answer counts from then.
struct AnswerTrace {
  AnswerTrace(const LessonState& lessonState, std::string exerciseText, std::string programText,
              std::function<int(AnswerOutcome)> pointsFor, std::string combinatorText = {});

  const LessonState& lesson;
  std::string exercise;
  std::string programAnswer;
  std::function<int(AnswerOutcome)> points;
  std::string combinator;
  std::chrono::steady_clock::time_point shown = std::chrono::steady_clock::now();
  int answers = 0;  // told so far
  int hints = 0;    // shown so far

  // Tells the observer of a student's answer, judged as `check`.
  void TellJudged(const AnswerCheck& check, int points, std::chrono::steady_clock::time_point at);
  // Tells the observer that the program gave its answer.
  void TellProgram(int points);
};

AnswerOutcome RunAnswerAttempts(const AnswerHooks& hooks, AnswerRules rules, AnswerTrace& trace);

// Tells the observer of an answer the program shows without asking for one:
// a demonstration, or a step shown in Automatic or Guided mode.
void TellShownAnswer(const LessonState& lesson, std::string exercise, std::string shown,
                     int points = 0, std::string combinator = {});

// The points of a settled answer: right at the first try, at a later one, or
// answered by the program.
struct PointsPolicy {
  int firstTry = 0;
  int laterTry = 0;
  int programAnswered = 0;

  constexpr int For(AnswerOutcome outcome) const {
    if (!outcome.right) return programAnswered;
    return outcome.failures == 0 ? firstTry : laterTry;
  }
};

}  // namespace cltutor
