// Observed answers written briefly, for the tests of the model.
#pragma once

#include <string>
#include <string_view>

#include "practice_model/observed_answer.h"

namespace cltutor::practice::testing {

// The defaults describe a right first answer at level 1 with no hints, so a test spells out only
// the fields that matter to it, in the order declared here, as designated initializers require.
struct Line {
  PracticeKind kind = PracticeKind::Parens;
  std::string_view exercise = "e";
  Verdict verdict = Verdict::Right;
  std::string_view category = {};
  std::uint16_t attempt = 1;
  std::uint8_t level = 1;
  std::uint16_t hints = 0;
  std::string_view target = {};
  std::int64_t timeMs = 0;

  // Implicit, so that a Line can be handed straight to Observe.
  operator ObservedAnswer() const {  // NOLINT(google-explicit-constructor)
    ObservedAnswer a;
    a.timeMs = timeMs;
    a.kind = kind;
    a.level = level;
    a.exercise = exercise;
    a.target = target;
    a.attempt = attempt;
    a.verdict = verdict;
    a.category = category;
    a.hints = hints;
    return a;
  }
};

}  // namespace cltutor::practice::testing
