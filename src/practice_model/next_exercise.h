// The choice of the next exercise: a pure function of the student's state
// and the clock, in this order of rules:
//
//   again     a diagnosed mistake still pending, of a category the
//             generator can aim at: its kind, aimed at its category, within
//             kAgainWithin exercises of it (earliest deadline first when
//             several are pending); one made again in an exercise aimed at
//             it waits for its last chance, so that other work comes between;
//   review    the offered kind longest past its review gap;
//   practice  the offered kind not yet finished that stands lowest (its
//             level plus the chance of its weakest skill), the one practised
//             least recently among equals, aimed at its least known skill
//             that a diagnosed mistake left to mend; its reason says when its
//             level has just moved or it is new;
//   review    when every offered kind is finished, the one nearest its gap.
//
// A kind is offered only while the kinds it builds on stand at
// kOpeningLevel or above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "basics/language.h"
#include "practice_model/practice_kinds.h"
#include "practice_model/student_model.h"

namespace cltutor::practice {

enum class ChoiceReason : std::uint8_t { Again, Review, LevelUp, LevelDown, New, Practice };

struct Choice {
  PracticeKind kind = PracticeKind::Parens;
  std::uint8_t level = 1;
  std::string_view target;  // the category to aim at (a word of the skill table); empty for none
  ChoiceReason reason = ChoiceReason::Practice;
  std::size_t skill = 0;  // Again: the skill aimed at
};

Choice ChooseNext(const StudentState& state, std::int64_t nowMs);

// The longest reason line and level line, in characters.
inline constexpr std::size_t kReasonWidth = 36;

// Why the exercise was chosen, in one line (CP866): "again: the leftmost
// redex first", "review: I,B,C,S".
std::string ReasonText(const Choice& choice, Language language);
// "Level 3 of 5" (CP866).
std::string LevelText(std::uint8_t level, Language language);

}  // namespace cltutor::practice
