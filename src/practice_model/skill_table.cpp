#include "practice_model/skill_table.h"

#include <array>

#include "basics/cp866.h"

namespace cltutor::practice {

namespace {

using K = PracticeKind;

// The texts the kinds share.
constexpr Bilingual kNoStep{"make the step", "сделать шаг"_cp866};
constexpr Bilingual kLatin{"Latin letters", "латинские буквы"_cp866};
constexpr Bilingual kParentheses{"the parentheses", "скобки"_cp866};
constexpr Bilingual kOneStep{"one step at a time", "один шаг за раз"_cp866};
constexpr Bilingual kLeftmost{"the leftmost redex first", "сначала левый редекс"_cp866};
constexpr Bilingual kCopies{"every copy of a redex", "все копии редекса"_cp866};
constexpr Bilingual kCombinatorRule{"the combinator's rule", "правило комбинатора"_cp866};
constexpr Bilingual kNormalForm{"keep the normal form", "сохранить нормальную форму"_cp866};
constexpr Bilingual kStep{"the step itself", "сам шаг"_cp866};
constexpr Bilingual kInnermost{"the innermost lambda first", "сначала внутренняя лямбда"_cp866};
constexpr Bilingual kNoEta{"no eta rule", "без эта-правила"_cp866};
constexpr Bilingual kAbstractionRule{"the rule's condition", "условие правила"_cp866};
constexpr Bilingual kBOrC{"B or C: where x occurs", "B или C: где стоит x"_cp866};
constexpr Bilingual kAbstraction{"the abstraction step", "шаг абстракции"_cp866};
constexpr Bilingual kSameLetters{"the letters of the task", "буквы задания"_cp866};
constexpr Bilingual kRuleApplied{"the rule itself", "само правило"_cp866};
constexpr Bilingual kBoundLetter{"keep the bound letter", "сохранить связанную букву"_cp866};
constexpr Bilingual kNoReduction{"no reduction in a lambda", "без редукции под лямбдой"_cp866};
constexpr Bilingual kBothParts{"the lambda on every part", "лямбда на каждой части"_cp866};
constexpr Bilingual kKRule{"K where x does not occur", "K, где x не входит"_cp866};

// The parameters: a mistake that students rarely make untaught (typing a
// Cyrillic look-alike, leaving the term as it was) starts as likely known
// and is often avoided by chance; the mistakes the topics exist for (the
// redex, the lambda, the rule) start at even odds and show when not known,
// and take the largest shares of the kind's slip.
constexpr KnowledgeParameters kRare{.known = 0.85, .learn = 0.15, .guess = 0.9, .slip = 0.01};
constexpr KnowledgeParameters kCommon{.known = 0.6, .learn = 0.15, .guess = 0.8, .slip = 0.03};
// The mistakes that split what the catch-all once held (a renamed letter, a
// combination for its combinator, a reduction or a lost lambda in an
// abstraction): together they weigh about as much as one common skill.
constexpr KnowledgeParameters kRefined{.known = 0.85, .learn = 0.15, .guess = 0.96, .slip = 0.01};
constexpr KnowledgeParameters kCentral{.known = 0.4, .learn = 0.15, .guess = 0.6, .slip = 0.05};

constexpr auto kRows = std::to_array<SkillRow>({
    {K::Parens, "lookalike", false, kRare, kLatin},
    {K::Parens, "parentheses", true, kCentral, kParentheses},
    {K::Parens, "unknown", false, kCommon, kSameLetters},

    {K::Step, "no-step", false, kRare, kNoStep},
    {K::Step, "lookalike", false, kRare, kLatin},
    {K::Step, "parentheses", true, kCommon, kParentheses},
    {K::Step, "several-steps", true, kCommon, kOneStep},
    {K::Step, "other-redex", true, kCentral, kLeftmost},
    {K::Step, "shared-copy", false, kCommon, kCopies},
    {K::Step, "behaves-like", true, kRefined, kRuleApplied},
    {K::Step, "wrong-rule", true, kCentral, kCombinatorRule},
    {K::Step, "not-equal", false, kCommon, kNormalForm},
    {K::Step, "unknown", false, kCommon, kStep},

    {K::Reduce, "no-step", false, kRare, kNoStep},
    {K::Reduce, "lookalike", false, kRare, kLatin},
    {K::Reduce, "parentheses", true, kCommon, kParentheses},
    {K::Reduce, "several-steps", true, kCommon, kOneStep},
    {K::Reduce, "other-redex", true, kCentral, kLeftmost},
    {K::Reduce, "shared-copy", true, kCommon, kCopies},
    {K::Reduce, "behaves-like", true, kRefined, kRuleApplied},
    {K::Reduce, "wrong-rule", true, kCentral, kCombinatorRule},
    {K::Reduce, "not-equal", false, kCommon, kNormalForm},
    {K::Reduce, "unknown", false, kCommon, kStep},

    {K::Iks, "no-step", false, kRare, kNoStep},
    {K::Iks, "lookalike", false, kRare, kLatin},
    {K::Iks, "parentheses", true, kCommon, kParentheses},
    {K::Iks, "several-steps", true, kCommon, kOneStep},
    {K::Iks, "other-lambda", true, kCentral, kInnermost},
    {K::Iks, "renamed", true, kRefined, kBoundLetter},
    {K::Iks, "behaves-like", true, kRefined, kRuleApplied},
    {K::Iks, "reduced", true, kRefined, kNoReduction},
    {K::Iks, "eta", true, kCommon, kNoEta},
    {K::Iks, "lost-lambda", true, kRefined, kBothParts},
    {K::Iks, "k-rule-missed", true, kRefined, kKRule},
    {K::Iks, "wrong-rule", true, kCentral, kAbstractionRule},
    {K::Iks, "unknown", false, kCommon, kAbstraction},

    {K::Ibcs, "no-step", false, kRare, kNoStep},
    {K::Ibcs, "lookalike", false, kRare, kLatin},
    {K::Ibcs, "parentheses", true, kCommon, kParentheses},
    {K::Ibcs, "several-steps", true, kCommon, kOneStep},
    {K::Ibcs, "other-lambda", true, kCentral, kInnermost},
    {K::Ibcs, "renamed", true, kRefined, kBoundLetter},
    {K::Ibcs, "behaves-like", true, kRefined, kRuleApplied},
    {K::Ibcs, "reduced", true, kRefined, kNoReduction},
    {K::Ibcs, "eta", true, kCommon, kNoEta},
    {K::Ibcs, "lost-lambda", true, kRefined, kBothParts},
    {K::Ibcs, "k-rule-missed", false, kRefined, kKRule},
    {K::Ibcs, "wrong-rule", true, kCentral, kBOrC},
    {K::Ibcs, "unknown", false, kCommon, kAbstraction},
});

// The rows, each kind's slips scaled to add up to kKindSlip.
constexpr auto kSkills = [] {
  std::array<double, kKindCount> slips{};
  for (const SkillRow& row : kRows) slips.at(IndexOf(row.kind)) += row.bkt.slip;
  auto rows = kRows;
  for (SkillRow& row : rows) row.bkt.slip *= kKindSlip / slips.at(IndexOf(row.kind));
  return rows;
}();

// The rows of a kind lie together, the kinds in their order, each ending
// with its catch-all.
constexpr bool Grouped() {
  std::size_t kind = 0;
  for (std::size_t i = 0; i < kSkills.size(); ++i) {
    const std::size_t k = IndexOf(kSkills[i].kind);
    if (k != kind && !(k == kind + 1 && kSkills[i - 1].category == kCatchAllCategory)) return false;
    kind = k;
  }
  return kind + 1 == kKindCount && kSkills.back().category == kCatchAllCategory;
}
static_assert(Grouped(), "the skills of a kind lie together, in the kinds' order, catch-all last");

constexpr std::array<SkillRange, kKindCount> kRanges = [] {
  std::array<SkillRange, kKindCount> ranges{};
  for (std::size_t i = kSkills.size(); i-- > 0;) {
    SkillRange& r = ranges[IndexOf(kSkills[i].kind)];
    r.first = i;
    ++r.count;
  }
  return ranges;
}();

}  // namespace

std::span<const SkillRow> SkillRows() { return kSkills; }

SkillRange SkillsOf(PracticeKind kind) { return kRanges.at(IndexOf(kind)); }

std::size_t SkillOf(PracticeKind kind, std::string_view category) {
  const SkillRange range = SkillsOf(kind);
  for (std::size_t i = range.first; i < range.first + range.count; ++i)
    if (kSkills[i].category == category) return i;
  return range.first + range.count - 1;
}

}  // namespace cltutor::practice
