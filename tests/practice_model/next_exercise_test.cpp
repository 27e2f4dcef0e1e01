/*
 * Checks which exercise ChooseNext picks from a StudentState and a clock time, and how ReasonText
 * and LevelText word it. A test reaches its situation by feeding answers through Observe and
 * FinishExercise, by writing known, kinds, pending or toMend directly, or by both. Most then
 * choose again after a change, so the order of the steps within a test matters.
 */
#include "practice_model/next_exercise.h"

#include <gtest/gtest.h>

#include <string>

#include "answer_lines.h"
#include "basics/cp866.h"
#include "practice_model/practice_rules.h"
#include "practice_model/skill_table.h"

namespace cltutor::practice {
namespace {

using testing::Line;
using K = PracticeKind;

// One answer and the end of its exercise together. A test that needs several mistakes in one
// exercise calls Observe itself and finishes once.
void Exercise(StudentState& state, Line line) {
  Observe(state, line);
  FinishExercise(state);
}

TEST(NextExercise, ANewStudentBeginsWithParenthesesAtLevelOne) {
  const Choice choice = ChooseNext(NewStudent(), 0);
  EXPECT_EQ(choice.kind, K::Parens);
  EXPECT_EQ(choice.level, 1);
  EXPECT_TRUE(choice.target.empty());
  EXPECT_EQ(choice.reason, ChoiceReason::New);
  EXPECT_EQ(ReasonText(choice, Language::English), "new: parentheses");
  EXPECT_EQ(ReasonText(choice, Language::Russian), "новое: скобки"_cp866);
}

TEST(NextExercise, ADiagnosedMistakeIsAimedAtNext) {
  StudentState state = NewStudent();
  // A new student is offered only parentheses and I,K,S, and a mistake in a kind not offered is
  // not aimed at, so parentheses are raised before the step mistake is made.
  state.kinds[IndexOf(K::Parens)].level = 2;
  Exercise(state, Line{.kind = K::Step, .verdict = Verdict::Wrong, .category = "other-redex"});
  const Choice choice = ChooseNext(state, 0);
  EXPECT_EQ(choice.kind, K::Step);
  EXPECT_EQ(choice.target, "other-redex");
  EXPECT_EQ(choice.reason, ChoiceReason::Again);
  EXPECT_EQ(ReasonText(choice, Language::English), "again: the leftmost redex first");
  EXPECT_EQ(ReasonText(choice, Language::Russian), "снова: сначала левый редекс"_cp866);
}

// Three mistakes of one exercise: each aimed at within three exercises, the
// oldest first.
TEST(NextExercise, SeveralMistakesAreAimedAtEachWithinThree) {
  StudentState state = NewStudent();
  // All three answers keep the default exercise "e" and are finished once below, so the mistakes
  // belong to one exercise and their order here is their age.
  for (std::string_view category : {"parentheses", "other-lambda", "eta"})
    Observe(state, Line{.kind = K::Iks, .verdict = Verdict::Wrong, .category = category});
  FinishExercise(state);
  for (std::string_view category : {"parentheses", "other-lambda", "eta"}) {
    const Choice choice = ChooseNext(state, 0);
    EXPECT_EQ(choice.target, category);
    // The right answer carries the target of the choice, which settles that mistake; the next
    // round then gets the next oldest, and after three rounds nothing is pending.
    Exercise(state, Line{.kind = choice.kind, .exercise = category, .target = choice.target});
  }
  EXPECT_TRUE(state.pending.empty());
}

// Made again in the exercise aimed at it, a mistake waits for its last
// chance; the practice in between is still aimed at the skill to mend.
TEST(NextExercise, AMistakeMadeAgainWhenAimedAtWaitsForItsLastChance) {
  StudentState state = NewStudent();
  Exercise(state, Line{.kind = K::Iks, .exercise = "a", .verdict = Verdict::Wrong, .category = "eta"});
  Choice choice = ChooseNext(state, 0);
  ASSERT_EQ(choice.target, "eta");
  // Target and category are both "eta": the mistake came back in the exercise meant to mend it.
  // The one pending entry is marked as repeated, and no second entry is added.
  Exercise(state, Line{.kind = K::Iks, .exercise = "b", .verdict = Verdict::Wrong, .category = "eta", .target = "eta"});
  ASSERT_EQ(state.pending.size(), 1u);
  EXPECT_TRUE(state.pending[0].repeated);
  // The parentheses stand lower now than I,K,S; the pending mistake waits.
  state.known[SkillOf(K::Parens, "parentheses")] = 0.01;
  choice = ChooseNext(state, 0);
  EXPECT_EQ(choice.kind, K::Parens);
  // The choice after "b" could still go elsewhere; once "c" and "d" are done the mistake can be
  // put off no longer.
  Exercise(state, Line{.kind = K::Parens, .exercise = "c"});
  Exercise(state, Line{.kind = K::Parens, .exercise = "d"});
  choice = ChooseNext(state, 0);
  EXPECT_EQ(choice.kind, K::Iks) << "its last chance";
  EXPECT_EQ(choice.target, "eta");
}

TEST(NextExercise, NoKindComesBeforeTheKindsItBuildsOn) {
  StudentState state = NewStudent();
  // Mistakes in kinds not offered are not aimed at.
  state.pending.push_back({SkillOf(K::Reduce, "other-redex"), 3, false});
  state.pending.push_back({SkillOf(K::Ibcs, "wrong-rule"), 3, false});
  const Choice first = ChooseNext(state, 0);
  // Either kind will do: the test fixes which kinds are open to a new student, not the pick
  // between them.
  EXPECT_TRUE(first.kind == K::Parens || first.kind == K::Iks) << RowOf(first.kind).word;
  // Parentheses and I,K,S finished at the top: one step and I,B,C,S are
  // offered, complete reduction not yet; the mistake of I,B,C,S comes first.
  state.known.assign(SkillCount(), 0.99);
  for (K kind : {K::Parens, K::Iks}) {
    state.kinds[IndexOf(kind)].level = 5;
    state.kinds[IndexOf(kind)].finished = true;
  }
  const Choice again = ChooseNext(state, 0);
  EXPECT_EQ(again.kind, K::Ibcs);
  EXPECT_EQ(again.target, "wrong-rule");
  // Takes away the I,B,C,S mistake, which was pushed last. The one in complete reduction stays
  // pending but is still passed over, so the reason becomes New.
  state.pending.pop_back();
  const Choice next = ChooseNext(state, 0);
  EXPECT_TRUE(next.kind == K::Step || next.kind == K::Ibcs) << RowOf(next.kind).word;
  EXPECT_EQ(next.reason, ChoiceReason::New);
}

// Does one right exercise of each kind, in the order of the loop, so parentheses were practised
// longest ago and I,B,C,S last; the review tests lean on that order. All kinds start at level 3,
// so lowering one makes it stand lowest.
StudentState PractisedEverything() {
  StudentState state = NewStudent();
  for (K kind : {K::Parens, K::Step, K::Reduce, K::Iks, K::Ibcs}) {
    state.kinds[IndexOf(kind)].level = 3;
    Exercise(state, Line{.kind = kind, .exercise = RowOf(kind).word, .level = 0});
  }
  return state;
}

TEST(NextExercise, AKindLeftAloneComesBackForAReview) {
  StudentState state = PractisedEverything();
  state.known.assign(SkillCount(), 0.5);
  state.known[SkillOf(K::Iks, "eta")] = 0.1;  // the weakest stands lowest ...
  // Parentheses were followed by four other kinds, so after this loop they have waited
  // kFirstReviewGap + 4 exercises, and I,B,C,S just kFirstReviewGap. The numbers as names keep the
  // exercises distinct.
  for (std::uint32_t i = 0; i < kFirstReviewGap; ++i)
    Exercise(state, Line{.kind = K::Iks, .exercise = std::to_string(i), .level = 0});
  const Choice choice = ChooseNext(state, 0);  // ... but parentheses waited longest
  EXPECT_EQ(choice.kind, K::Parens);
  EXPECT_EQ(choice.reason, ChoiceReason::Review);
  EXPECT_EQ(ReasonText(choice, Language::English), "review: parentheses");
}

TEST(NextExercise, DaysAwayBringEveryKindBackForAReview) {
  StudentState state = PractisedEverything();
  // Only the clock moves, with no exercise in between; the last check shows that the same state
  // without the week gives no review.
  const std::int64_t weekLater = state.lastTimeMs + 7 * kMsPerDay;
  const Choice choice = ChooseNext(state, weekLater);
  EXPECT_EQ(choice.reason, ChoiceReason::Review);
  EXPECT_EQ(choice.kind, K::Parens) << "the one practised first";
  EXPECT_NE(ChooseNext(state, state.lastTimeMs).reason, ChoiceReason::Review);
}

TEST(NextExercise, TheLowestStandingKindIsPractisedAndAimedAtASkillToMend) {
  StudentState state = PractisedEverything();
  state.kinds[IndexOf(K::Reduce)].level = 2;
  Choice choice = ChooseNext(state, state.lastTimeMs);
  EXPECT_EQ(choice.kind, K::Reduce);
  EXPECT_EQ(choice.level, 2);
  EXPECT_EQ(choice.reason, ChoiceReason::Practice);
  EXPECT_TRUE(choice.target.empty());
  EXPECT_EQ(ReasonText(choice, Language::English), "practice: complete reduction");
  // Kind and level are chosen as before; the skill to mend fills in the target and turns the
  // wording from "practice" to "again".
  state.toMend[SkillOf(K::Reduce, "shared-copy")] = true;
  choice = ChooseNext(state, state.lastTimeMs);
  EXPECT_EQ(choice.target, "shared-copy");
  EXPECT_EQ(ReasonText(choice, Language::English), "again: every copy of a redex");
}

TEST(NextExercise, SaysWhenALevelHasMoved) {
  StudentState state = PractisedEverything();
  // A reference into the state, so ChooseNext sees the edits made through it, and the last check
  // sees what Observe did.
  KindHistory& iks = state.kinds[IndexOf(K::Iks)];
  // The lowest level makes I,K,S the kind chosen; the sign of levelChange then picks "level down"
  // or "level up".
  iks.level = 1;
  iks.levelChange = -1;
  Choice choice = ChooseNext(state, state.lastTimeMs);
  EXPECT_EQ(choice.kind, K::Iks);
  EXPECT_EQ(ReasonText(choice, Language::English), "level down: I,K,S");
  EXPECT_EQ(ReasonText(choice, Language::Russian), "уровень ниже: I,K,S"_cp866);
  iks.levelChange = 1;
  choice = ChooseNext(state, state.lastTimeMs);
  EXPECT_EQ(ReasonText(choice, Language::English), "level up: I,K,S");
  Observe(state, Line{.kind = K::Iks, .exercise = "next", .level = 1});
  EXPECT_EQ(iks.levelChange, 0) << "said once";
}

TEST(NextExercise, ChoosesOnlyByTheStateAndTheClock) {
  StudentState state = PractisedEverything();
  // The state is not touched between the two calls, so a random pick or a memory kept from call to
  // call could show up as a difference.
  const Choice a = ChooseNext(state, 12345);
  const Choice b = ChooseNext(state, 12345);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.target, b.target);
  EXPECT_EQ(a.reason, b.reason);
}

TEST(ChoiceTexts, TheLevelInBothLanguages) {
  EXPECT_EQ(LevelText(3, Language::English), "Level 3 of 5");
  EXPECT_EQ(LevelText(3, Language::Russian), "Уровень 3 из 5"_cp866);
}

// Every reason the choice can give fits one line.
TEST(ChoiceTexts, EveryReasonFitsItsLine) {
  for (Language language : {Language::English, Language::Russian}) {
    // Again is worded by the skill, so it is tried with each skill; the other five reasons are
    // worded by the kind, so the loop over KindRows covers them.
    for (std::size_t s = 0; s < SkillCount(); ++s) {
      Choice choice{.kind = SkillRows()[s].kind, .level = 1, .target = {}, .reason = ChoiceReason::Again, .skill = s};
      // The Russian texts are in code page 866, one byte a character, so size() is the width on
      // the screen: "новое: скобки" counts 13, where UTF-8 would give 24.
      EXPECT_LE(ReasonText(choice, language).size(), kReasonWidth) << ReasonText(choice, language);
    }
    for (const KindRow& row : KindRows())
      for (ChoiceReason reason : {ChoiceReason::Review, ChoiceReason::LevelUp, ChoiceReason::LevelDown,
                                  ChoiceReason::New, ChoiceReason::Practice}) {
        Choice choice{.kind = row.kind, .level = 1, .target = {}, .reason = reason, .skill = 0};
        EXPECT_LE(ReasonText(choice, language).size(), kReasonWidth) << ReasonText(choice, language);
      }
    EXPECT_LE(LevelText(kTopLevel, language).size(), kReasonWidth);
  }
}

}  // namespace
}  // namespace cltutor::practice
