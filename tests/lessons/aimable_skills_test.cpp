// The practice aims an exercise only where the generator can: every skill
// the table marks aimable names a kind and a category the generator takes
// as a target, and yields an exercise aimed at it at one level or more.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "generator/exercise_generator.h"
#include "generator/generated_exercise.h"
#include "generator/targeted_answers.h"
#include "practice_model/practice_kinds.h"
#include "practice_model/skill_table.h"
#include "terms/term_model.h"

namespace cltutor {
namespace {

TEST(AimableSkills, AreTheOnesTheGeneratorCanAimAt) {
  ResetEngine();
  InitCombinators();
  for (const practice::SkillRow& row : practice::SkillRows()) {
    if (!row.aimable) continue;
    const std::string what = std::string(practice::RowOf(row.kind).word) + " " + std::string(row.category);
    const std::optional<ExerciseKind> kind = ExerciseKindNamed(practice::RowOf(row.kind).word);
    const std::optional<Mistake> mistake = MistakeNamed(row.category);
    ASSERT_TRUE(kind && mistake) << what;
    EXPECT_TRUE(CanAimAt(*kind, *mistake)) << what;
    bool made = false;
    for (std::uint16_t level = kLowestLevel; level <= kHighestLevel && !made; ++level)
      made = GenerateExercise({.kind = *kind, .level = level, .target = *mistake, .seed = 3, .combinator = 0})
                 .exercise.has_value();
    EXPECT_TRUE(made) << what;
  }
}

}  // namespace
}  // namespace cltutor
