#include "generator/difficulty_bands.h"

#include <algorithm>
#include <array>

namespace cltutor {

namespace {

using F = Feature;
// Up to four ranges a level bounds; an unused one covers every value.
struct Band {
  std::array<FeatureRange, 4> ranges;
  std::size_t count;
};

constexpr std::array<std::array<Band, 5>, kExerciseKindCount> kBands = {{
    // parens: the atoms and the nesting of the parentheses left in the task
    {{{{{{F::Size, 4, 4}, {F::Depth, 0, 2}}}, 2},
      {{{{F::Size, 5, 5}, {F::Depth, 0, 2}}}, 2},
      {{{{F::Size, 6, 6}, {F::Depth, 1, 3}}}, 2},
      {{{{F::Size, 7, 7}, {F::Depth, 1, 4}}}, 2},
      {{{{F::Size, 8, 8}, {F::Depth, 2, 5}}}, 2}}},
    // step: where the redex stands, how many there are, what the step copies
    {{{{{{F::Size, 2, 5}, {F::Redexes, 1, 1}, {F::RedexDepth, 0, 0}, {F::Depth, 0, 0}}}, 4},
      {{{{F::Size, 4, 8}, {F::Redexes, 1, 1}, {F::RedexDepth, 0, 0}, {F::Depth, 1, 2}}}, 4},
      {{{{F::Size, 4, 9}, {F::Redexes, 1, 1}, {F::RedexDepth, 1, 2}}}, 3},
      {{{{F::Size, 5, 10}, {F::Redexes, 2, 3}, {F::RedexDepth, 0, 0}}}, 3},
      {{{{F::Size, 6, 12}, {F::Redexes, 2, 4}, {F::RedexDepth, 1, 3}}}, 3}}},
    // reduce: the steps to the normal form, and the term's size
    {{{{{{F::Steps, 1, 2}, {F::Size, 3, 5}}}, 2},
      {{{{F::Steps, 3, 3}, {F::Size, 4, 7}}}, 2},
      {{{{F::Steps, 4, 4}, {F::Size, 5, 9}}}, 2},
      {{{{F::Steps, 5, 6}, {F::Size, 6, 11}}}, 2},
      {{{{F::Steps, 7, 12}, {F::Size, 7, 13}}}, 2}}},
    // iks: the bound variables and the steps to the result; a row of 30
    // columns holds no step of a longer translation
    {{{{{{F::Bound, 1, 1}, {F::Steps, 1, 3}}}, 2},
      {{{{F::Bound, 1, 2}, {F::Steps, 4, 5}}}, 2},
      {{{{F::Bound, 2, 2}, {F::Steps, 6, 7}}}, 2},
      {{{{F::Bound, 2, 3}, {F::Steps, 8, 9}}}, 2},
      {{{{F::Bound, 2, 3}, {F::Steps, 10, 12}}}, 2}}},
    // ibcs: the same
    {{{{{{F::Bound, 1, 1}, {F::Steps, 1, 2}}}, 2},
      {{{{F::Bound, 1, 2}, {F::Steps, 3, 4}}}, 2},
      {{{{F::Bound, 2, 2}, {F::Steps, 5, 6}}}, 2},
      {{{{F::Bound, 2, 3}, {F::Steps, 7, 8}}}, 2},
      {{{{F::Bound, 3, 4}, {F::Steps, 9, 14}}}, 2}}},
}};

}  // namespace

std::span<const FeatureRange> LevelBand(ExerciseKind kind, std::uint16_t level) {
  const Band& band = kBands[static_cast<std::size_t>(kind)][std::clamp<std::uint16_t>(level, 1, 5) - 1u];
  return std::span(band.ranges).first(band.count);
}

bool InBand(ExerciseKind kind, std::uint16_t level, const ExerciseFeatures& features) {
  const auto band = LevelBand(kind, level);
  return std::all_of(band.begin(), band.end(), [&](const FeatureRange& r) {
    const std::uint16_t v = features.Of(r.feature);
    return v >= r.lo && v <= r.hi;
  });
}

}  // namespace cltutor
