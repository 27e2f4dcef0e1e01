/*
 * Translates the exercise enums to their text names and back, and picks the step kind or the
 * measured field that belongs to an enum value. Both name tables are indexed by the enum's number,
 * so their order must follow the enums: Step is 1 and finds "step".
 */
#include "generator/generated_exercise.h"

#include <array>

namespace cltutor {

namespace {

// A list shorter than the count still compiles and leaves empty names at the end.
constexpr std::array<std::string_view, kExerciseKindCount> kKindNames = {"parens", "step", "reduce",
                                                                         "iks", "ibcs"};
constexpr std::array<std::string_view, kFeatureCount> kFeatureNames = {
    "size", "depth", "redexes", "steps", "redex-depth", "copies-redex", "bound", "result-length"};

}  // namespace

std::string_view ExerciseKindName(ExerciseKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<ExerciseKind> ExerciseKindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i)
    if (kKindNames[i] == name) return static_cast<ExerciseKind>(i);
  // The match is exact, so "Reduce" with a capital finds nothing.
  return std::nullopt;
}

StepKind DiagnosisKindOf(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::Parens: return StepKind::Parenthesisation;
    case ExerciseKind::Iks: return StepKind::AbstractionIKS;
    case ExerciseKind::Ibcs: return StepKind::AbstractionIBCS;
    // Step and Reduce share this, as both are answered by weak reduction.
    default: return StepKind::Reduction;
  }
}

std::string_view FeatureName(Feature feature) { return kFeatureNames[static_cast<std::size_t>(feature)]; }

std::uint16_t ExerciseFeatures::Of(Feature feature) const {
  switch (feature) {
    case Feature::Size: return size;
    case Feature::Depth: return depth;
    case Feature::Redexes: return redexes;
    case Feature::Steps: return steps;
    case Feature::RedexDepth: return redexDepth;
    case Feature::CopiesRedex: return copiesRedex;
    case Feature::Bound: return bound;
    case Feature::ResultLength: return resultLength;
  }
  // Reached only by a value outside the enum.
  return 0;
}

}  // namespace cltutor
