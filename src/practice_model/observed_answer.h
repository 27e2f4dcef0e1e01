// One answer as the student model takes it: the fields of an answer log line
// that the model needs, mapped from it by whoever reads the log.
#pragma once

#include <cstdint>
#include <string>

#include "practice_model/practice_kinds.h"

namespace cltutor::practice {

enum class Verdict : std::uint8_t {
  Right,
  Wrong,
  Unreadable,  // the text did not read as a term
  Program,     // the program gave the answer
};

struct ObservedAnswer {
  std::int64_t timeMs = 0;  // UTC, milliseconds since 1970
  PracticeKind kind = PracticeKind::Parens;
  // 1 to kTopLevel for an exercise the practice chose; 0 for one of a fixed
  // topic, which informs the skills but not the practice's levels.
  std::uint8_t level = 0;
  // What tells one showing of an exercise from the next: a line of another
  // exercise or kind than the line before starts a new exercise, so the same
  // text shown twice in a row needs the run id or a counter with it.
  std::string exercise;
  // The category the exercise was aimed at; empty when none, or when the
  // log does not say.
  std::string target;
  // 1 for the first answer to a step of the exercise, 2 for the next try at
  // the same step, and so on.
  std::uint16_t attempt = 1;
  Verdict verdict = Verdict::Right;
  std::string category;  // the diagnosis word of a wrong answer; empty when none
  std::uint16_t hints = 0;  // hints shown so far in the exercise: a count that grows
};

}  // namespace cltutor::practice
