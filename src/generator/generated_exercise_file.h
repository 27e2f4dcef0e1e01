// A whole exercise file for the reduction-step topic, in the format of
// cmb.txt (CP866, CR LF): the six standard combinators, each with its line
// and `perCombinator` generated step exercises of one level, no redex twice.
#pragma once

#include <cstdint>
#include <string>

namespace cltutor {

inline constexpr std::uint16_t kMinExercisesPerCombinator = 5;
inline constexpr std::uint16_t kMaxExercisesPerCombinator = 50;

struct GeneratedExerciseFile {
  std::string text;     // the file's bytes; empty on failure
  std::string failure;  // why there is none (English)
};

// Needs the six standard combinators in the table, as GenerateExercise does.
GeneratedExerciseFile GenerateStepExerciseFile(std::uint16_t level, std::uint16_t perCombinator,
                                               std::uint64_t seed);

}  // namespace cltutor
