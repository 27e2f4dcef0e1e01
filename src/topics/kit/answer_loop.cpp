/*
 * Repeats reading and judging until an answer is right or the allowed failures are used up, when
 * the program answers instead.
 */
#include "topics/kit/answer_loop.h"

namespace cltutor {

AnswerOutcome RunAnswerAttempts(const AnswerHooks& hooks, AnswerRules rules) {
  AnswerOutcome outcome;
  while (outcome.failures < rules.allowedFailures) {
    const AnswerCheck check = hooks.read(outcome.failures);
    if (check.verdict == AnswerVerdict::Right) {
      outcome.right = true;
      if (hooks.right) hooks.right(check, outcome.failures);
      return outcome;
    }
    // With unreadableCounts false, a syntax error leaves failures unchanged, so such answers can
    // repeat without limit.
    if (check.verdict != AnswerVerdict::Unreadable || rules.unreadableCounts) ++outcome.failures;
    if (hooks.failed) hooks.failed(check, outcome.failures);
  }
  if (hooks.programAnswers) hooks.programAnswers();
  return outcome;
}

}  // namespace cltutor
