// The five kinds of exercise the practice draws, the order in which they
// open, and their names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "basics/language.h"

namespace cltutor::practice {

enum class PracticeKind : std::uint8_t { Parens, Step, Reduce, Iks, Ibcs };

inline constexpr std::size_t kKindCount = 5;
inline constexpr std::uint8_t kTopLevel = 5;

struct KindRow {
  PracticeKind kind;
  std::string_view word;                   // as the generator names it: "parens", "step", ...
  std::optional<PracticeKind> buildsOn;    // the kind that must reach kOpeningLevel first
  Bilingual name;                          // short, for the reason line: "I,B,C,S"
};

// The level the kind a kind builds on must stand at before it is offered.
inline constexpr std::uint8_t kOpeningLevel = 2;

const std::array<KindRow, kKindCount>& KindRows();
const KindRow& RowOf(PracticeKind kind);
constexpr std::size_t IndexOf(PracticeKind kind) { return static_cast<std::size_t>(kind); }
// The kind a word names ("reduce"); none for another word.
std::optional<PracticeKind> KindOfWord(std::string_view word);

}  // namespace cltutor::practice
