// The exercise tables of the terms study, worked to their end with the step
// operation of their kind: the number of lines and the last line of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/study_exercises.h"
#include "support/study_topics.h"
#include "terms/term_test_support.h"
#include "topics/terms_study/study_kinds.h"

namespace cltutor::terms_study {
namespace {

using cltutor::testing::FreshEngine;
using cltutor::testing::StudyPlanOf;
using cltutor::testing::Read;
using cltutor::testing::ReadOutcome;
using cltutor::testing::StudyCase;
using cltutor::testing::Written;

// Every line the study writes for the exercise: the term after each step,
// as WriteLambdaTerm puts it into the 30-character term text.
std::vector<std::string> WorkedLines(const StudyPlan& plan, std::string_view exercise) {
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
  const StudyPlan& plan = StudyPlanOf(c.kind);
  ASSERT_LT(c.position, plan.exercises.size());
  EXPECT_EQ(plan.exercises[c.position], c.exercise.text);
  const std::vector<std::string> lines = WorkedLines(plan, c.exercise.text);
  ASSERT_EQ(lines.size(), c.exercise.steps);
  EXPECT_EQ(lines.back(), c.exercise.last);
  if (plan.exercisesAreLambdas) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_NE(lines[i].find('.'), std::string::npos) << "line " << i + 1 << " keeps its lambdas";
    EXPECT_EQ(lines.back().find('l'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, StudyExercises, ::testing::ValuesIn(testing::AllStudyCases()),
                         [](const auto& param) { return testing::StudyCaseName(param.param); });

TEST(StudyPlans, EachTableIsCompleteAndTheAnswerWindowFitsItsLongestExercise) {
  for (std::uint16_t kind = 1; kind <= 3; ++kind) {
    const StudyPlan& plan = StudyPlanOf(kind);
    EXPECT_EQ(plan.exercises.size(), testing::ExercisesOfKind(kind).size()) << kind;
    std::size_t longest = 0;
    for (std::string_view e : plan.exercises) longest = std::max(longest, WorkedLines(plan, e).size());
    const WindowSpec& w = plan.answerWindow;
    EXPECT_EQ(std::size_t{w.Bottom} - w.Top - 1u, longest) << kind;
  }
}

TEST(StudyPlans, ListItemsAreTheTextsOfTheExerciseLists) {
  EXPECT_EQ(StudyPlanOf(1).listItems,
            " S(KS)Kxyz      S(BBS)(KK)xyz  SS(CK)xy       SS(K(SKK))xy   CSIxy          "
            "BBBxyzu        BC(BC)xyzu     BBBCCxyzu      BB(BB)xyzyu    B(BS)Bxyzu    ");
  EXPECT_EQ(StudyPlanOf(2).listItems, " lf.fx    lx.fx    lfx.f    lfx.x    lfx.fx   lfx.xf  ");
  // The list shows ten items of 12; the item text has no use for a further blank.
  EXPECT_EQ(StudyPlanOf(3).listItems,
            " lf.fx       lx.fx       lxy.xy      lxy.yx      lfx.fxx     lfx.f(fx)   "
            "lxyr.rxy    lxyz.x(yz)  lxyz.xzy    lxyz.yxz   ");
}

}  // namespace
}  // namespace cltutor::terms_study
