/*
 * Checks the student model's arithmetic and bookkeeping by feeding hand-made answer lines to
 * Observe and reading the state back. An answer first moves the chances of the skills and the
 * weights of the aptitudes. The end of an exercise, reached through FinishExercise or through a
 * line of another exercise or kind, then moves levels, review gaps and waiting mistakes. Tests
 * that read these after the last line therefore call FinishExercise first. Expected values come
 * from the skill table and the rule constants, so retuning those leaves the exact comparisons
 * valid, while the fixed margins, such as a fall above 0.1, depend on the tuning.
 */
#include "practice_model/student_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answer_lines.h"
#include "practice_model/practice_rules.h"
#include "practice_model/skill_table.h"

namespace cltutor::practice {
namespace {

using testing::Line;
using K = PracticeKind;

std::size_t Skill(PracticeKind kind, std::string_view category) { return SkillOf(kind, category); }

// The baseline for gains and losses in the tests below; it stands for a new student's chance only
// because the first test holds.
double Prior(std::size_t skill) { return SkillRows()[skill].bkt.known; }

// Bayes' rule and the chance of learning, worked by hand for the table's
// parameters of the skill, from its chance for one aptitude, under the
// ceiling.
double AfterOne(std::size_t skill, double before, bool right) {
  const KnowledgeParameters& p = SkillRows()[skill].bkt;
  // For example, with slip 0.1, guess 0.2 and learn 0.1, a right answer at a chance of 0.5 weighs
  // 0.45 against 0.1. The posterior is 0.818, and learning lifts it to 0.836.
  const double known = before * (right ? 1 - p.slip : p.slip);
  const double unknown = (1 - before) * (right ? p.guess : 1 - p.guess);
  const double posterior = known / (known + unknown);
  // Learning comes after the evidence and after wrong answers too, so a mistake lowers the chance
  // a little less than Bayes' rule alone would. The ceiling is applied last, or learning could
  // pass it.
  return std::min(posterior + (1 - posterior) * p.learn, kMostKnown);
}

// A new student's chance of each skill is the table's, whatever the
// aptitude's spread.
TEST(StudentModel, ANewStudentKnowsEachSkillWithTheTablesChance) {
  const StudentState state = NewStudent();
  for (std::size_t s = 0; s < SkillCount(); ++s) EXPECT_NEAR(state.known[s], Prior(s), 1e-9) << s;
}

// The answer is evidence of each skill of its kind; the skills of the other
// kinds gain through the aptitude only, less than the same row of the kind.
TEST(StudentModel, ARightAnswerIsRightForEverySkillOfItsKind) {
  // The untouched copy supplies the chances per aptitude that AfterOne starts from; the table
  // holds only one chance per skill.
  const StudentState before = NewStudent();
  StudentState state = before;
  Observe(state, Line{.kind = K::Parens});
  const SkillRange parens = SkillsOf(K::Parens);
  const std::size_t n = SkillCount();
  for (std::size_t s = parens.first; s < parens.first + parens.count; ++s) {
    EXPECT_GT(state.known[s], Prior(s)) << SkillRows()[s].category;
    EXPECT_EQ(state.evidence[s], 1u);
    // knownIf is one flat array, a block of n skills per aptitude: with 20 skills, skill 3 under
    // aptitude 2 stands at 43. Within one aptitude the update is exactly Bayes' rule, so equality
    // is asked here and only a direction for the overall chance.
    for (std::size_t a = 0; a < kAptitudes; ++a)
      EXPECT_DOUBLE_EQ(state.knownIf[a * n + s], AfterOne(s, before.knownIf[a * n + s], true));
  }
  // The weights run from the weakest aptitude to the strongest, so a right answer moves weight
  // from the front to the back.
  EXPECT_GT(state.aptitude.back(), before.aptitude.back());
  EXPECT_LT(state.aptitude.front(), before.aptitude.front());
  // Both kinds have a row with this word, which allows a like-for-like comparison: the one in
  // Parens gains by evidence and aptitude, the one in Step by aptitude alone.
  const std::size_t stepLookalike = Skill(K::Step, "lookalike");
  const std::size_t parensLookalike = Skill(K::Parens, "lookalike");
  EXPECT_EQ(state.evidence[stepLookalike], 0u);
  EXPECT_GT(state.known[stepLookalike], Prior(stepLookalike));
  EXPECT_LT(state.known[stepLookalike] - Prior(stepLookalike), state.known[parensLookalike] - Prior(parensLookalike));
}

// "other-redex" comes after no-step, lookalike, parentheses and
// several-steps and before shared-copy, wrong-rule, not-equal and unknown:
// those after lose through the aptitude only, less than the skill shown
// wrong.
TEST(StudentModel, AWrongAnswerIsRightForTheCategoriesTestedBeforeItsOwnAndSilentOnThoseAfter) {
  StudentState state = NewStudent();
  Observe(state, Line{.kind = K::Step, .verdict = Verdict::Wrong, .category = "other-redex"});
  const std::size_t wrong = Skill(K::Step, "other-redex");
  const SkillRange step = SkillsOf(K::Step);
  const double fall = Prior(wrong) - state.known[wrong];
  // A clear fall is required first, because half of it is the bound for the later categories
  // below.
  EXPECT_GT(fall, 0.1);
  for (std::size_t s = step.first; s < step.first + step.count; ++s) {
    // Rows stand in the order they are tested, so reaching "other-redex" means the earlier checks
    // were passed. The shown mistake itself is evidence too, hence <= and not <.
    EXPECT_EQ(state.evidence[s], s <= wrong ? 1u : 0u) << SkillRows()[s].category;
    if (s < wrong) {
      EXPECT_GT(state.known[s], Prior(s)) << SkillRows()[s].category;
    } else if (s > wrong) {
      EXPECT_LT(Prior(s) - state.known[s], fall / 2) << SkillRows()[s].category;
    }
  }
}

// What a student shows in one kind carries to a kind not yet met.
TEST(StudentModel, TheAptitudeCarriesWhatOneKindShowsToTheNext) {
  StudentState right = NewStudent(), wrong = NewStudent();
  for (int i = 0; i < 6; ++i) {
    Observe(right, Line{.kind = K::Parens, .exercise = std::to_string(i)});
    Observe(wrong, Line{.kind = K::Parens, .exercise = std::to_string(i), .verdict = Verdict::Wrong,
                        .category = "parentheses"});
  }
  const double unseen = ChanceRight(NewStudent(), K::Iks);
  EXPECT_GT(ChanceRight(right, K::Iks), unseen + 0.05);
  EXPECT_LT(ChanceRight(wrong, K::Iks), unseen - 0.05);
  // No evidence was counted for the unseen kind, so the gain above can only have come through the
  // aptitude.
  EXPECT_EQ(right.evidence[Skill(K::Iks, "eta")], 0u);
}

// Lines observed in order on one new student, with a label for the failure message.
struct SilentCase {
  const char* what;
  std::vector<Line> lines;
};

// None of these is evidence of any skill.
TEST(StudentModel, TakesNoEvidenceFromUnreadableHintedOrLaterRightAnswers) {
  const SilentCase cases[] = {
      {"unreadable", {{.kind = K::Iks, .verdict = Verdict::Unreadable}}},
      {"right after a hint", {{.kind = K::Iks, .hints = 1}}},
      {"the later try of a step",
       {{.kind = K::Iks, .verdict = Verdict::Unreadable}, {.kind = K::Iks, .attempt = 2}}},
      {"a new mistake at the later try",
       {{.kind = K::Iks, .verdict = Verdict::Unreadable},
        {.kind = K::Iks, .verdict = Verdict::Wrong, .category = "eta", .attempt = 2}}},
  };
  for (const SilentCase& c : cases) {
    StudentState state = NewStudent();
    for (const Line& line : c.lines) Observe(state, line);
    // The comparison is exact and covers the skills of all kinds, so even a slight shift through
    // the aptitude would fail the case.
    EXPECT_EQ(state.known, NewStudent().known) << c.what;
  }
}

// The hint count runs on through an exercise, and a line is silenced by a rise in it. Going from 0
// to 1 silences the first answer; staying at 1 lets the second count.
TEST(StudentModel, AHintShownBeforeALaterStepMakesThatStepSilentOnly) {
  StudentState state = NewStudent();
  Observe(state, Line{.kind = K::Reduce, .hints = 1});
  // The catch-all is the last row of its kind, and a right answer is evidence for it as for the
  // others.
  const std::size_t catchAll = Skill(K::Reduce, "unknown");
  EXPECT_EQ(state.evidence[catchAll], 0u);
  Observe(state, Line{.kind = K::Reduce, .hints = 1});  // the next step, no new hint
  EXPECT_EQ(state.evidence[catchAll], 1u);
}

// A later try counts here because it repeats the category of the try before; a different mistake
// at a later try is silent, as the cases above show.
TEST(StudentModel, AMistakeMadeAgainAtTheNextTryIsWrongOnceMore) {
  StudentState state = NewStudent();
  const std::size_t eta = Skill(K::Iks, "eta");
  Observe(state, Line{.kind = K::Iks, .verdict = Verdict::Wrong, .category = "eta"});
  const double once = state.known[eta];
  Observe(state, Line{.kind = K::Iks, .verdict = Verdict::Wrong, .category = "eta", .attempt = 2});
  EXPECT_LT(state.known[eta], once);
  EXPECT_EQ(state.evidence[eta], 2u);
}

// The three lines reach the same row by different ways: a word not in the table, no word at all,
// and an answer given by the program.
TEST(StudentModel, WordsTheKindLacksAndTheProgramsAnswerCountForTheCatchAll) {
  for (Line line : {Line{.kind = K::Parens, .verdict = Verdict::Wrong, .category = "a-category-to-come"},
                    Line{.kind = K::Parens, .verdict = Verdict::Wrong},
                    Line{.kind = K::Parens, .verdict = Verdict::Program}}) {
    StudentState state = NewStudent();
    Observe(state, line);
    const std::size_t catchAll = Skill(K::Parens, "unknown");
    EXPECT_LT(state.known[catchAll], Prior(catchAll)) << line.category;
    EXPECT_EQ(state.evidence[catchAll], 1u) << line.category;
  }
}

TEST(StudentModel, NoSkillIsKnownAboveTheCeilingAndOneMistakeThenStillTells) {
  StudentState state = NewStudent();
  // Alternating names make every answer an exercise of its own.
  for (int i = 0; i < 100; ++i) Observe(state, Line{.kind = K::Step, .exercise = i % 2 ? "a" : "b"});
  const std::size_t rule = Skill(K::Step, "wrong-rule");
  EXPECT_DOUBLE_EQ(state.known[rule], kMostKnown);
  // Near certainty a mistake would hardly tell. With slip 0.1 and guess 0.2, a wrong answer takes
  // 0.9999 only to 0.9992 before learning, but takes 0.95 to 0.70.
  Observe(state, Line{.kind = K::Step, .exercise = "c", .verdict = Verdict::Wrong, .category = "wrong-rule"});
  EXPECT_FALSE(Mastered(state, rule));
}

TEST(StudentModel, TheChanceOfARightAnswerRisesWithRightAnswersAndFallsWithWrongOnes) {
  StudentState state = NewStudent();
  const double first = ChanceRight(state, K::Ibcs);
  // The starting chance must leave room to move both ways.
  EXPECT_GT(first, 0.2);
  EXPECT_LT(first, 0.7);
  Observe(state, Line{.kind = K::Ibcs});
  const double afterRight = ChanceRight(state, K::Ibcs);
  EXPECT_GT(afterRight, first);
  Observe(state, Line{.kind = K::Ibcs, .verdict = Verdict::Wrong, .category = "wrong-rule"});
  EXPECT_LT(ChanceRight(state, K::Ibcs), afterRight);
}

// Three exercises of two answers each, all right: the level rises once the
// kind's skills are mastered, never before the second exercise has ended.
TEST(StudentModel, ALevelRisesAfterMasteryOnThreeAnswersOfTwoExercises) {
  StudentState state = NewStudent();
  // Eight right answers are enough for mastery but belong to a single exercise, which isolates the
  // rule on the number of exercises.
  for (int i = 0; i < 8; ++i) Observe(state, Line{.kind = K::Iks, .exercise = "one"});
  FinishExercise(state);
  // A reference into the state, so later checks read the current values.
  const KindHistory& iks = state.kinds[IndexOf(K::Iks)];
  // Without mastery the level would stay at 1 for another reason, and the next check would prove
  // nothing.
  ASSERT_GE(WeakestKnown(state, K::Iks), kMasteredChance);
  EXPECT_EQ(iks.level, 1) << "one exercise is not enough";
  Observe(state, Line{.kind = K::Iks, .exercise = "two"});
  FinishExercise(state);
  EXPECT_EQ(iks.level, 2);
  EXPECT_EQ(iks.levelChange, 1);
  // A rise starts the count afresh, so answers given at level 1 do not help towards level 3.
  EXPECT_EQ(iks.answersAtLevel, 0);
  // At level 2, three answers on two exercises again.
  Observe(state, Line{.kind = K::Iks, .exercise = "three", .level = 2});
  // This line also ends "three". Two exercises are now enough, but two answers are one short.
  Observe(state, Line{.kind = K::Iks, .exercise = "four", .level = 2});
  FinishExercise(state);
  EXPECT_EQ(iks.level, 2) << "two answers";
  Observe(state, Line{.kind = K::Iks, .exercise = "five", .level = 2});
  FinishExercise(state);
  EXPECT_EQ(iks.level, 3);
}

// Closes the exercise at once, so that its effect on levels and gaps can be read straight after.
void Exercise(StudentState& state, const Line& line) {
  Observe(state, line);
  FinishExercise(state);
}

// The answers are of level 0, which moves no level, and the level is written by hand after the
// exercise has ended. The student thus stands at the wanted level with right answers behind it.
StudentState MasteredAt(std::uint8_t level) {
  StudentState state = NewStudent();
  for (int i = 0; i < 10; ++i) Observe(state, Line{.kind = K::Step, .exercise = "m", .level = 0});
  FinishExercise(state);
  state.kinds[IndexOf(K::Step)].level = level;
  return state;
}

// The program's answer is the only one, which makes the exercise a failed one. The level passed
// must be the kind's current level for the failure to count.
void Fail(StudentState& state, std::string_view exercise, std::uint8_t level) {
  Observe(state, Line{.kind = K::Step, .exercise = exercise, .verdict = Verdict::Program, .level = level});
  FinishExercise(state);
}

void Pass(StudentState& state, std::string_view exercise, std::uint8_t level) {
  Observe(state, Line{.kind = K::Step, .exercise = exercise, .level = level});
  FinishExercise(state);
}

TEST(StudentModel, ALevelFallsAfterTwoFailedExercisesInARow) {
  StudentState state = MasteredAt(3);
  const KindHistory& step = state.kinds[IndexOf(K::Step)];
  Fail(state, "a", 3);
  Pass(state, "b", 3);
  Fail(state, "c", 3);
  EXPECT_EQ(step.level, 3) << "not in a row";
  Fail(state, "d", 3);
  EXPECT_EQ(step.level, 2);
  EXPECT_EQ(step.levelChange, -1);
  // "e" and "f" bring level 2 down to 1; "g" and "h" are another such pair, at the lowest level.
  Fail(state, "e", 2);
  Fail(state, "f", 2);
  Fail(state, "g", 1);
  Fail(state, "h", 1);
  EXPECT_EQ(step.level, 1) << "no level below the first";
}

// An exercise whose last answer was wrong fails too; one of a fixed topic
// (level 0) or of another level moves no level.
TEST(StudentModel, OnlyExercisesOfTheKindsLevelMoveIt) {
  StudentState state = MasteredAt(3);
  const KindHistory& step = state.kinds[IndexOf(K::Step)];
  // Three failures, one more than would lower the level if they counted.
  for (std::string_view exercise : {"a", "b", "c"}) {
    Observe(state, Line{.kind = K::Step, .exercise = exercise, .verdict = Verdict::Wrong, .level = 0});
    FinishExercise(state);
  }
  EXPECT_EQ(step.level, 3);
  Observe(state, Line{.kind = K::Step, .exercise = "d", .verdict = Verdict::Wrong, .level = 3});
  // Observing "e" ends "d", so a single FinishExercise completes the pair of failures.
  Observe(state, Line{.kind = K::Step, .exercise = "e", .verdict = Verdict::Wrong, .level = 3});
  FinishExercise(state);
  EXPECT_EQ(step.level, 2);
}

TEST(StudentModel, AnotherExerciseOrKindStartsANewExercise) {
  StudentState state = NewStudent();
  Observe(state, Line{.kind = K::Parens, .exercise = "a"});
  Observe(state, Line{.kind = K::Parens, .exercise = "a"});
  // An exercise is counted when it ends, not when it begins.
  EXPECT_EQ(state.exercises, 0u);
  Observe(state, Line{.kind = K::Parens, .exercise = "b"});
  EXPECT_EQ(state.exercises, 1u);
  // The name is the same but the kind differs, and that is enough to end the exercise.
  Observe(state, Line{.kind = K::Iks, .exercise = "b"});
  EXPECT_EQ(state.exercises, 2u);
  FinishExercise(state);
  // With no exercise open, a second call adds nothing.
  FinishExercise(state);
  EXPECT_EQ(state.exercises, 3u);
  EXPECT_EQ(state.kinds[IndexOf(K::Parens)].exercises, 2u);
}

TEST(StudentModel, BuildingFromTheAnswersEqualsObservingThemOneByOne) {
  const std::vector<ObservedAnswer> answers = {
      Line{.kind = K::Parens, .exercise = "a", .timeMs = 1},
      Line{.kind = K::Parens, .exercise = "b", .verdict = Verdict::Wrong, .category = "parentheses", .timeMs = 2},
      Line{.kind = K::Parens, .exercise = "b", .attempt = 2, .timeMs = 3},
      Line{.kind = K::Iks, .exercise = "c", .verdict = Verdict::Program, .timeMs = 4},
  };
  StudentState state = NewStudent();
  for (const ObservedAnswer& a : answers) Observe(state, a);
  // BuildState closes the last exercise itself; observing by hand needs this call to match it.
  FinishExercise(state);
  const StudentState built = BuildState(answers);
  EXPECT_EQ(built.known, state.known);
  EXPECT_EQ(built.exercises, 3u);
  EXPECT_EQ(built.lastTimeMs, 4);
  // Only the mistake in "b" waits; the program's answer in "c" leaves nothing to aim at.
  ASSERT_EQ(built.pending.size(), 1u);
  EXPECT_EQ(built.pending[0].skill, Skill(K::Parens, "parentheses"));
}

TEST(StudentModel, AMistakeWaitsForAnAimedExerciseForThreeExercises) {
  StudentState state = NewStudent();
  Observe(state, Line{.kind = K::Step, .exercise = "a", .verdict = Verdict::Wrong, .category = "other-redex"});
  // A category the generator cannot aim at leaves nothing pending.
  Observe(state, Line{.kind = K::Step, .exercise = "a", .verdict = Verdict::Wrong, .category = "not-equal", .attempt = 2});
  FinishExercise(state);
  ASSERT_EQ(state.pending.size(), 1u);
  // No exercise had ended when the mistake was made, so the due mark is kAgainWithin itself.
  EXPECT_EQ(state.pending[0].dueBy, kAgainWithin);
  EXPECT_TRUE(state.toMend[Skill(K::Step, "other-redex")]);
  // An exercise aimed at it takes it.
  StudentState aimed = state;
  // The aimed exercise clears the mistake at its first answer, before it ends. The copy leaves the
  // original waiting for the second course below.
  Observe(aimed, Line{.kind = K::Step, .exercise = "b", .target = "other-redex"});
  EXPECT_TRUE(aimed.pending.empty());
  // Three exercises without: it has passed.
  for (std::string_view e : {"b", "c", "d"}) Observe(state, Line{.kind = K::Parens, .exercise = e});
  // Observing "c" and "d" ended only "b" and "c"; this ends the third exercise.
  FinishExercise(state);
  EXPECT_TRUE(state.pending.empty());
}

TEST(StudentModel, AReviewFallsDueByExercisesOrByDays) {
  StudentState state = NewStudent();
  EXPECT_EQ(ReviewDue(state, K::Iks, 0), 0) << "never practised";
  Observe(state, Line{.kind = K::Iks, .exercise = "i"});
  FinishExercise(state);
  // Exercises of another kind age the review, and level 0 keeps them from moving a level. The
  // exact half expected below needs an even kFirstReviewGap.
  for (std::uint32_t i = 0; i < kFirstReviewGap / 2; ++i)
    Pass(state, std::to_string(i), 0);
  EXPECT_DOUBLE_EQ(ReviewDue(state, K::Iks, 0), 0.5);
  const std::int64_t gapInDays = kFirstReviewGap / kReviewGapPerDay;
  // Half a gap has passed by exercises and three by days: the result is the larger, not the sum of
  // 3.5. The integer division above must leave no remainder for this to be exact.
  EXPECT_DOUBLE_EQ(ReviewDue(state, K::Iks, gapInDays * kMsPerDay * 3), 3);
}

// Every review passed doubles the gap, to its longest; one failed starts
// it afresh.
TEST(StudentModel, AReviewPassedWidensTheGapAndOneFailedNarrowsIt) {
  StudentState state = NewStudent();
  const KindHistory& iks = state.kinds[IndexOf(K::Iks)];
  Exercise(state, Line{.kind = K::Iks, .exercise = "first", .level = 0});
  std::uint32_t gap = kFirstReviewGap;
  auto review = [&](std::string_view exercise, Verdict verdict) {
    // The fillers are Step exercises, so the gap that bounds the loop holds still while it runs.
    // They can share a name because Pass ends each one.
    for (std::uint32_t i = 0; i < iks.reviewGap; ++i) Pass(state, exercise, 0);
    Exercise(state, Line{.kind = K::Iks, .exercise = exercise, .verdict = verdict, .level = 0});
  };
  // With a first gap of 10 and a longest of 80, say, this would expect 20, 40, 80 and then 80
  // three times more.
  for (int i = 0; i < 6; ++i) {
    review("r" + std::to_string(i), Verdict::Right);
    gap = std::min(gap * 2, kLongestReviewGap);
    EXPECT_EQ(iks.reviewGap, gap);
  }
  // Makes sure six doublings do reach the longest gap, so that the cap was really tested.
  EXPECT_EQ(iks.reviewGap, kLongestReviewGap);
  review("failed", Verdict::Program);
  // One failure drops the gap from the longest straight to the first, not by half.
  EXPECT_EQ(iks.reviewGap, kFirstReviewGap);
  // An exercise before the gap has passed is no review.
  Exercise(state, Line{.kind = K::Iks, .exercise = "soon", .level = 0});
  // A right answer given too early does not double the gap.
  EXPECT_EQ(iks.reviewGap, kFirstReviewGap);
}

TEST(StudentModel, AKindIsOfferedWhileTheKindsItBuildsOnStandAtLevelTwo) {
  StudentState state = NewStudent();
  EXPECT_TRUE(Offered(state, K::Parens));
  EXPECT_TRUE(Offered(state, K::Iks));
  EXPECT_FALSE(Offered(state, K::Step));
  EXPECT_FALSE(Offered(state, K::Ibcs));
  state.kinds[IndexOf(K::Parens)].level = 2;
  EXPECT_TRUE(Offered(state, K::Step));
  // Step is now offered but still stands at level 1, so what builds on it stays closed.
  EXPECT_FALSE(Offered(state, K::Reduce));
  state.kinds[IndexOf(K::Step)].level = 2;
  EXPECT_TRUE(Offered(state, K::Reduce));
  // Step keeps its level 2, so only a check down the whole chain of bases can close Reduce.
  state.kinds[IndexOf(K::Parens)].level = 1;
  EXPECT_FALSE(Offered(state, K::Reduce)) << "its base's base fell";
}

}  // namespace
}  // namespace cltutor::practice
