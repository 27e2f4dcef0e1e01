/*
 * Holds the fixed table of exercise kinds and looks rows up by enum value or by word. RowOf uses
 * the enum value as an index, so the table's order must match PracticeKind, which is checked at
 * compile time.
 */
#include "practice_model/practice_kinds.h"

#include "basics/cp866.h"

namespace cltutor::practice {

namespace {

constexpr std::array<KindRow, kKindCount> kKinds = {{
    {PracticeKind::Parens, "parens", std::nullopt, {"parentheses", "скобки"_cp866}},
    {PracticeKind::Step, "step", PracticeKind::Parens, {"a reduction step", "шаг редукции"_cp866}},
    {PracticeKind::Reduce, "reduce", PracticeKind::Step, {"complete reduction", "полная редукция"_cp866}},
    {PracticeKind::Iks, "iks", std::nullopt, {"I,K,S", "I,K,S"}},
    {PracticeKind::Ibcs, "ibcs", PracticeKind::Iks, {"I,B,C,S", "I,B,C,S"}},
}};

// Swapping the rows of Step and Reduce, for example, would put index 2 at place 1 and stop the
// build.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (IndexOf(kKinds[i].kind) != i) return false;
  return true;
}
static_assert(InOrder(), "a kind's row is its place in the table");

}  // namespace

const std::array<KindRow, kKindCount>& KindRows() { return kKinds; }

const KindRow& RowOf(PracticeKind kind) { return kKinds.at(IndexOf(kind)); }

// Matches the whole word exactly, case included.
std::optional<PracticeKind> KindOfWord(std::string_view word) {
  for (const KindRow& row : kKinds)
    if (row.word == word) return row.kind;
  return std::nullopt;
}

}  // namespace cltutor::practice
