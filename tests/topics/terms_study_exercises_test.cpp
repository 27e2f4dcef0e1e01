// The exercise tables of the terms study, worked to their end with the step
// operation of their kind: the number of lines and the last line of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "terms/term_test_support.h"
#include "topics/terms_study/study_kinds.h"

namespace cltutor::terms_study {
namespace {

using cltutor::testing::FreshEngine;
using cltutor::testing::Read;
using cltutor::testing::ReadOutcome;
using cltutor::testing::Written;

struct StudyCase {
  std::uint16_t kind;
  std::uint16_t position;
  std::string_view exercise;
  std::size_t steps;
  std::string_view lastLine;
};

std::string CaseName(const ::testing::TestParamInfo<StudyCase>& info) {
  return "Kind" + std::to_string(info.param.kind) + "Exercise" + std::to_string(info.param.position);
}

// Every line the study writes for the exercise: the term after each step,
// as WriteLambdaTerm puts it into the 30-character term text.
std::vector<std::string> WorkedLines(const StudyKindPlan& plan, std::string_view exercise) {
  FreshEngine();
  ReadOutcome r = Read(exercise, plan.exercisesAreLambdas);
  EXPECT_FALSE(r.aborted) << exercise;
  std::vector<std::string> lines;
  StepResult result;
  while (lines.size() < 100 && (result = plan.step(r.term)).Made()) {
    lines.push_back(Written(r.term, 30));
    // Each step names a rule the RuleWindow can show.
    if (!plan.rules.empty()) {
      const char rule = result.rule;
      EXPECT_TRUE(std::ranges::any_of(plan.rules, [&](const RuleLine& l) { return l.letter == rule; }))
          << exercise << " step " << lines.size() << " rule " << rule;
    }
  }
  EXPECT_EQ(result.outcome, StepOutcome::NoStep);
  EXPECT_FALSE(LastEngineError().has_value()) << "no line may be cut at the term text's end";
  return lines;
}

class StudyExercises : public ::testing::TestWithParam<StudyCase> {};

TEST_P(StudyExercises, EndOnTheLineOfTheTable) {
  const StudyCase& c = GetParam();
  const StudyKindPlan& plan = PlanOfKind(c.kind);
  ASSERT_LT(c.position, plan.exercises.size());
  EXPECT_EQ(plan.exercises[c.position], c.exercise);
  const std::vector<std::string> lines = WorkedLines(plan, c.exercise);
  ASSERT_EQ(lines.size(), c.steps);
  EXPECT_EQ(lines.back(), c.lastLine);
  if (plan.exercisesAreLambdas) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_NE(lines[i].find('.'), std::string::npos) << "line " << i + 1 << " keeps its lambdas";
    EXPECT_EQ(lines.back().find('l'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StudyExercises,
    ::testing::Values(
        StudyCase{1, 0, "S(KS)Kxyz", 4, "x(yz)"}, StudyCase{1, 1, "S(BBS)(KK)xyz", 6, "xzy"},
        StudyCase{1, 2, "SS(CK)xy", 4, "xyy"}, StudyCase{1, 3, "SS(K(SKK))xy", 5, "xyy"},
        StudyCase{1, 4, "CSIxy", 3, "xyy"}, StudyCase{1, 5, "BBBxyzu", 3, "x(yzu)"},
        StudyCase{1, 6, "BC(BC)xyzu", 4, "xzuy"}, StudyCase{1, 7, "BBBCCxyzu", 5, "xuyz"},
        StudyCase{1, 8, "BB(BB)xyzyu", 4, "x(yz)(yu)"}, StudyCase{1, 9, "B(BS)Bxyzu", 4, "x(yu)(zu)"},
        StudyCase{2, 0, "lf.fx", 3, "SI(Kx)"}, StudyCase{2, 1, "lx.fx", 3, "S(Kf)I"},
        StudyCase{2, 2, "lfx.f", 4, "S(KK)I"}, StudyCase{2, 3, "lfx.x", 2, "KI"},
        StudyCase{2, 4, "lfx.fx", 10, "S(S(KS)(S(KK)I))(KI)"},
        StudyCase{2, 5, "lfx.xf", 8, "S(K(SI))(S(KK)I)"},
        StudyCase{3, 0, "lf.fx", 2, "CIx"}, StudyCase{3, 1, "lx.fx", 2, "BfI"},
        StudyCase{3, 2, "lxy.xy", 5, "C(BBI)I"}, StudyCase{3, 3, "lxy.yx", 4, "B(CI)I"},
        StudyCase{3, 4, "lfx.fxx", 9, "C(BS(C(BBI)I))I"},
        StudyCase{3, 5, "lfx.f(fx)", 9, "S(BBI)(C(BBI)I)"},
        StudyCase{3, 6, "lxyr.rxy", 10, "C(BB(BC(B(CI)I)))I"},
        StudyCase{3, 7, "lxyz.x(yz)", 11, "C(BB(BBI))(C(BBI)I)"},
        StudyCase{3, 8, "lxyz.xzy", 11, "C(BB(BC(C(BBI)I)))I"},
        StudyCase{3, 9, "lxyz.yxz", 11, "C(BC(B(BB)(B(CI)I)))I"}),
    CaseName);

TEST(StudyKinds, EachTableIsCompleteAndTheAnswerWindowFitsItsLongestExercise) {
  const std::array<std::size_t, 3> counts = {10, 6, 10};
  for (std::uint16_t kind = 1; kind <= 3; ++kind) {
    const StudyKindPlan& plan = PlanOfKind(kind);
    EXPECT_EQ(plan.exercises.size(), counts[kind - 1]) << kind;
    std::size_t longest = 0;
    for (std::string_view e : plan.exercises) longest = std::max(longest, WorkedLines(plan, e).size());
    const WindowSpec& w = plan.answerWindow;
    EXPECT_EQ(std::size_t{w.Bottom} - w.Top - 1u, longest) << kind;
  }
}

TEST(StudyKinds, ListItemsAreTheTextsOfTheExerciseLists) {
  EXPECT_EQ(PlanOfKind(1).listItems,
            " S(KS)Kxyz      S(BBS)(KK)xyz  SS(CK)xy       SS(K(SKK))xy   CSIxy          "
            "BBBxyzu        BC(BC)xyzu     BBBCCxyzu      BB(BB)xyzyu    B(BS)Bxyzu    ");
  EXPECT_EQ(PlanOfKind(2).listItems, " lf.fx    lx.fx    lfx.f    lfx.x    lfx.fx   lfx.xf  ");
  // The list shows ten items of 12; the item text has no use for a further blank.
  EXPECT_EQ(PlanOfKind(3).listItems,
            " lf.fx       lx.fx       lxy.xy      lxy.yx      lfx.fxx     lfx.f(fx)   "
            "lxyr.rxy    lxyz.x(yz)  lxyz.xzy    lxyz.yxz   ");
}

TEST(StudyKinds, AKindOutsideOneToThreeWorksAsCompleteReduction) {
  EXPECT_EQ(&PlanOfKind(0), &PlanOfKind(1));
  EXPECT_EQ(&PlanOfKind(4), &PlanOfKind(1));
  EXPECT_EQ(PlanOfKind(3).step, &AbstractStepIBCS);
}

}  // namespace
}  // namespace cltutor::terms_study
