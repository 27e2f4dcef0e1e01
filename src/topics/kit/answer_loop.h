// The attempts at one answer: read, judge, hint, and the program answering
// after the allowed failures. The topic's hooks do what differs: how the
// answer is typed and judged, what a failure shows, what a right answer and
// the program's answer write.
#pragma once

#include <functional>

#include "topics/kit/answer_check.h"

namespace cltutor {

struct AnswerHooks {
  // Edits one answer and judges it; `failures` counts the failed attempts so far.
  std::function<AnswerCheck(int failures)> read = {};
  // After an answer that is not right: the hint, the reader's fault or the
  // message; `failures` already counts this attempt when it counted.
  std::function<void(const AnswerCheck& check, int failures)> failed = {};
  // A right answer, after `failures` failed attempts: writes it as settled.
  std::function<void(const AnswerCheck& check, int failures)> right = {};
  // After the allowed failures: the program writes the answer.
  std::function<void()> programAnswers = {};
};

struct AnswerRules {
  int allowedFailures = 2;
  bool unreadableCounts = true;  // a syntax error costs an attempt
};

struct AnswerOutcome {
  bool right = false;  // false: the program answered
  int failures = 0;    // failed attempts before the answer was settled
};

AnswerOutcome RunAnswerAttempts(const AnswerHooks& hooks, AnswerRules rules = {});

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
