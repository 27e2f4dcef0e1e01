#include "practice_model/skill_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "terms/diagnosis.h"

namespace cltutor::practice {
namespace {

// The diagnosis' category of a word; none for a word it does not use.
std::optional<Mistake> MistakeOfWord(std::string_view word) {
  for (auto m = static_cast<int>(Mistake::Right); m <= static_cast<int>(Mistake::Unknown); ++m)
    if (MistakeName(static_cast<Mistake>(m)) == word) return static_cast<Mistake>(m);
  return std::nullopt;
}

TEST(SkillTable, HoldsTheDiagnosisCategoriesOfEachKindInTheOrderTheyAreTested) {
  for (const KindRow& kind : KindRows()) {
    const SkillRange range = SkillsOf(kind.kind);
    ASSERT_GT(range.count, 1u) << kind.word;
    int last = -1;
    for (std::size_t s = range.first; s < range.first + range.count; ++s) {
      const SkillRow& row = SkillRows()[s];
      EXPECT_EQ(row.kind, kind.kind);
      const std::optional<Mistake> mistake = MistakeOfWord(row.category);
      ASSERT_TRUE(mistake) << row.category << " is no diagnosis category";
      EXPECT_NE(*mistake, Mistake::Right);
      EXPECT_GT(static_cast<int>(*mistake), last) << kind.word << ": " << row.category << " out of order";
      last = static_cast<int>(*mistake);
    }
    EXPECT_EQ(SkillRows()[range.first + range.count - 1].category, kCatchAllCategory) << kind.word;
  }
}

// A category the diagnosis gains is a skill of some kind, or this fails.
TEST(SkillTable, HasEveryCategoryOfTheDiagnosis) {
  std::set<std::string_view> inTable;
  for (const SkillRow& row : SkillRows()) inTable.insert(row.category);
  for (auto m = static_cast<int>(Mistake::NoStep); m <= static_cast<int>(Mistake::Unknown); ++m)
    EXPECT_TRUE(inTable.contains(MistakeName(static_cast<Mistake>(m)))) << MistakeName(static_cast<Mistake>(m));
}

// Every chance lies strictly between 0 and 1, and a known skill avoids the
// mistake more often than an unknown one (guess + slip below 1), so that an
// answer tells the two apart.
TEST(SkillTable, ParametersAreChancesThatTellKnownFromUnknown) {
  for (const SkillRow& row : SkillRows()) {
    const KnowledgeParameters& p = row.bkt;
    for (double chance : {p.known, p.learn, p.guess, p.slip}) {
      EXPECT_GT(chance, 0) << row.category;
      EXPECT_LT(chance, 1) << row.category;
    }
    EXPECT_LT(p.guess + p.slip, 1) << row.category;
    EXPECT_FALSE(row.focus.english.empty());
    EXPECT_FALSE(row.focus.russian.empty());
  }
}

// However many categories a kind has, a student who knows them all errs
// with the same chance.
TEST(SkillTable, TheSlipsOfAKindAddUpToTheKindsSlip) {
  for (const KindRow& kind : KindRows()) {
    const SkillRange range = SkillsOf(kind.kind);
    double slips = 0;
    for (std::size_t s = range.first; s < range.first + range.count; ++s) slips += SkillRows()[s].bkt.slip;
    EXPECT_NEAR(slips, kKindSlip, 1e-12) << kind.word;
  }
}

TEST(SkillTable, FindsASkillByKindAndWordAndTakesOtherWordsAsTheCatchAll) {
  const SkillRange step = SkillsOf(PracticeKind::Step);
  EXPECT_EQ(SkillRows()[SkillOf(PracticeKind::Step, "other-redex")].category, "other-redex");
  EXPECT_EQ(SkillRows()[SkillOf(PracticeKind::Ibcs, "eta")].kind, PracticeKind::Ibcs);
  for (std::string_view word : {"", "right", "a-category-to-come", "other-lambda"})
    EXPECT_EQ(SkillOf(PracticeKind::Step, word), step.first + step.count - 1) << word;
}

TEST(PracticeKinds, AreNamedByTheGeneratorsWords) {
  for (std::string_view word : {"parens", "step", "reduce", "iks", "ibcs"}) {
    ASSERT_TRUE(KindOfWord(word)) << word;
    EXPECT_EQ(RowOf(*KindOfWord(word)).word, word);
  }
  EXPECT_FALSE(KindOfWord("cmb"));
  EXPECT_EQ(RowOf(PracticeKind::Reduce).buildsOn, PracticeKind::Step);
  EXPECT_EQ(RowOf(PracticeKind::Ibcs).buildsOn, PracticeKind::Iks);
  EXPECT_FALSE(RowOf(PracticeKind::Iks).buildsOn);
}

}  // namespace
}  // namespace cltutor::practice
