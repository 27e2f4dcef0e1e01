// The exercise the practice gives for a choice of the student model: drawn
// by the generator with the choice's kind, level and target, seeded by the
// student's name and the number of the exercise.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "basics/language.h"
#include "practice_model/next_exercise.h"
#include "topics/kit/given_exercise.h"

namespace cltutor::practice {

struct PracticeExercise {
  GivenExercise given;
  std::uint8_t level = 1;   // the level drawn, the choice's unless it could not be met
  std::string_view target;  // the category aimed at; empty when none could be
};

// The exercise for `choice`, its level and reason lines in `language`. When
// the generator cannot meet the level and the target together, the target
// goes first, then the level steps down; none when nothing can be drawn.
// `combinator`, when not 0, is the combinator a step exercise contracts.
// Needs the standard combinators in the table; uses the store above a mark.
std::optional<PracticeExercise> DrawExercise(const Choice& choice, std::string_view name,
                                             std::uint64_t number, Language language,
                                             char combinator = 0);

}  // namespace cltutor::practice
