// The difficulty levels: each level of each kind is a band of the features
// the engine measures, a range for each feature it bounds. An exercise is of
// a level when every bounded feature lies in the level's range.
#pragma once

#include <cstdint>
#include <span>

#include "generator/generated_exercise.h"

namespace cltutor {

struct FeatureRange {
  Feature feature = Feature::Size;
  std::uint16_t lo = 0;
  std::uint16_t hi = 0;  // both included
};

// The ranges of the level (1 to 5) of the kind.
std::span<const FeatureRange> LevelBand(ExerciseKind kind, std::uint16_t level);
bool InBand(ExerciseKind kind, std::uint16_t level, const ExerciseFeatures& features);

}  // namespace cltutor
