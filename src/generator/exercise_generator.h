// The exercise generator: fresh exercises of five kinds, drawn from a seed,
// verified by the engine, of a measured level and, where asked, aimed at a
// diagnosis category. The one interface the topics and the checker call.
//
// A call uses the current store above a mark it gives back, shows no engine
// message, and needs the six standard combinators in the table (every topic
// start puts them there). The same request gives the same exercise on every
// machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generator/generated_exercise.h"

namespace cltutor {

struct ExerciseRequest {
  ExerciseKind kind = ExerciseKind::Reduce;
  std::uint16_t level = kLowestLevel;  // 1 to 5
  std::optional<Mistake> target;       // a category an answer can be diagnosed as
  std::uint64_t seed = 0;              // StudentSeed(name, counter) for a student
  char combinator = 0;                 // step: the combinator to contract; 0 any
};

// Draws a candidate exercise at most this many times.
inline constexpr std::uint32_t kMaxDraws = 20000;

struct ExerciseOutcome {
  std::optional<GeneratedExercise> exercise;
  std::uint32_t draws = 0;  // candidates drawn
  std::string failure;      // why there is none (English)
};

ExerciseOutcome GenerateExercise(const ExerciseRequest& request);

}  // namespace cltutor
