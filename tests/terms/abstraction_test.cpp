/*
 * Checks the two operations that remove lambdas from a term, one over the basis I, K, S and one
 * over I, B, C, S. A term is read into the engine's store and Steps applies an operation until it
 * makes no further step, giving a rule letter and the whole term per step. These lines are
 * compared with hand-written sequences or with the count and last term of a study exercise. The
 * last tests cover occurrence of an atom and a store too full for a rule.
 */
#include <gtest/gtest.h>

#include "support/study_exercises.h"
#include "term_test_support.h"
#include "terms/abstraction.h"

namespace cltutor::testing {
namespace {

struct AbstractCase {
  std::string_view text;
  bool ibcs;
  std::vector<std::string> steps;
};

class Abstraction : public ::testing::TestWithParam<AbstractCase> {};

TEST_P(Abstraction, EliminatesLambdasInsideOutRightmostFirst) {
  FreshEngine();
  const AbstractCase& c = GetParam();
  ReadOutcome r = Read(c.text);
  ASSERT_FALSE(r.aborted);
  TermNode* top = r.term;
  // Starts as Made, so the NoStep expected below has to come from Steps: the run ended for want of
  // a lambda and not at the bound of 1000.
  StepOutcome end = StepOutcome::Made;
  EXPECT_EQ(Steps(r.term, c.ibcs ? AbstractStepIBCS : AbstractStepIKS, 1000, &end), c.steps);
  // Steps rewrite the root in place, so a caller's pointer stays valid throughout.
  EXPECT_EQ(r.term, top);
  EXPECT_EQ(end, StepOutcome::NoStep);
  EXPECT_FALSE(LastEngineError().has_value());
}

// In lxy.yx the inner ly.yx goes first, giving S(ly.y)(ly.x), and then its right part ly.x becomes
// Kx before ly.y becomes I.
INSTANTIATE_TEST_SUITE_P(
    Terms, Abstraction,
    ::testing::Values(
        AbstractCase{"lx.x", false, {"I I"}},
        AbstractCase{"lf.fx", false, {"S S(lf.f)(lf.x)", "K S(lf.f)(Kx)", "I SI(Kx)"}},
        AbstractCase{"lx.fx", false, {"S S(lx.f)(lx.x)", "I S(lx.f)I", "K S(Kf)I"}},
        AbstractCase{"lf.fx", true, {"C C(lf.f)x", "I CIx"}},
        AbstractCase{"lx.fx", true, {"B Bf(lx.x)", "I BfI"}},
        AbstractCase{"lxy.yx", false, {"S lx.(S(ly.y)(ly.x))", "K lx.(S(ly.y)(Kx))", "I lx.(SI(Kx))",
                                       "S S(lx.(SI))(lx.(Kx))", "S S(lx.(SI))(S(lx.K)(lx.x))",
                                       "I S(lx.(SI))(S(lx.K)I)", "K S(lx.(SI))(S(KK)I)",
                                       "K S(K(SI))(S(KK)I)"}},
        AbstractCase{"lxy.yx", true, {"C lx.(C(ly.y)x)", "I lx.(CIx)", "B B(CI)(lx.x)", "I B(CI)I"}},
        AbstractCase{"SKK", false, {}}, AbstractCase{"SKK", true, {}},
        AbstractCase{"x(ly.y)(lz.z)", false, {"I x(ly.y)I", "I xII"}},
        AbstractCase{"lx.lx.x", false, {"I lx.I", "K KI"}},
        // Over I, B, C, S a lambda that does not use its variable becomes K M.
        AbstractCase{"lx.y", true, {"K Ky"}}, AbstractCase{"lx.yz", true, {"K K(yz)"}},
        AbstractCase{"lxy.y", true, {"I lx.I", "K KI"}},
        AbstractCase{"lxy.x", true, {"K lx.(Kx)", "B BK(lx.x)", "I BKI"}}));

void WorkExercise(const StudyExercise& e, StepOperation step) {
  FreshEngine();
  ReadOutcome r = Read(e.text, /*lambda=*/true);
  ASSERT_FALSE(r.aborted);
  StepOutcome end = StepOutcome::Made;
  std::vector<std::string> steps = Steps(r.term, step, 1000, &end);
  EXPECT_EQ(steps.size(), e.steps);
  EXPECT_EQ(Written(r.term), e.last);
  // Writing i + 1 < size() keeps an empty list from wrapping the unsigned bound.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    EXPECT_NE(steps[i].find('.'), std::string::npos) << "a lambda is left before the last line";
  EXPECT_EQ(end, StepOutcome::NoStep);
}

// A fixture for each basis keeps a table from being run with the other operation.
class IksExercises : public ::testing::TestWithParam<StudyExercise> {};
TEST_P(IksExercises, EndInTheCombinatorTerm) { WorkExercise(GetParam(), AbstractStepIKS); }
INSTANTIATE_TEST_SUITE_P(Table, IksExercises, ::testing::ValuesIn(kIksExercises));

class IbcsExercises : public ::testing::TestWithParam<StudyExercise> {};
TEST_P(IbcsExercises, EndInTheCombinatorTerm) { WorkExercise(GetParam(), AbstractStepIBCS); }
INSTANTIATE_TEST_SUITE_P(Table, IbcsExercises, ::testing::ValuesIn(kIbcsExercises));

TEST(Abstraction, OccursInSeesEveryAtomBindersIncluded) {
  FreshEngine();
  TermNode* t = Read("a(lx.b)c").term;
  EXPECT_TRUE(OccursIn('a', t));
  // Here x stands only as the binder.
  EXPECT_TRUE(OccursIn('x', t));
  EXPECT_TRUE(OccursIn('c', t));
  EXPECT_FALSE(OccursIn('y', t));
  EXPECT_FALSE(OccursIn('a', nullptr));
}

TEST(Abstraction, RefusedStepLeavesTheTermUnchanged) {
  for (StepOperation step : {AbstractStepIKS, AbstractStepIBCS}) {
    FreshEngine();
    TermNode* t = Read("lx.xx").term;  // needs the S rule: three nodes
    while (FreeNodeCount() > 2) NewNode();
    const StepResult result = step(t);
    EXPECT_EQ(result.outcome, StepOutcome::StoreFull);
    EXPECT_EQ(result.rule, 0);
    // The refusal comes before any change: two nodes are still free.
    EXPECT_EQ(Written(t), "lx.(xx)");
    EXPECT_EQ(FreeNodeCount(), 2);
    EXPECT_EQ(LastEngineError()->code, 1);
  }
  // A rule that fits the free nodes goes through.
  FreshEngine();
  TermNode* t = Read("lx.y").term;
  while (FreeNodeCount() > 1) NewNode();
  EXPECT_EQ(AbstractStepIKS(t).outcome, StepOutcome::Made);
  EXPECT_EQ(Written(t), "Ky");
}

}  // namespace
}  // namespace cltutor::testing
