// The term store over a whole topic visit, at the level of the calls the
// topics make: read the exercise, step, read each answer, compare. Nodes of
// judged answers, refused definitions and finished exercises go back, so
// only a single term too large for the store gets error 1.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "support/study_exercises.h"
#include "terms/abstraction.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"

namespace cltutor {
namespace {

using testing::StudyExercise;

class StoreLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngine();
    InitTermStore();
    InitCombinators();
    SetEngineMessageHook([this](std::uint16_t code, std::string_view) {
      if (code == 1) ++overflows;
    });
  }
  void TearDown() override { SetEngineMessageHook({}); }

  static int NodesToRead(const std::string& text) {
    const TermStoreScope reading;
    const std::uint16_t before = FreeNodeCount();
    ReadTerm(text);
    return before - FreeNodeCount();
  }

  static std::string Written(const TermNode* term) {
    std::array<char, kWriteLimit> buffer{};
    buffer.fill(' ');
    std::uint16_t pos = 0;
    WriteLambdaTerm(term, pos, buffer);
    return {buffer.data(), pos};
  }

  // Works one exercise as a student who answers every step right; returns
  // the nodes its term and its answers took, all of which went back.
  int WorkWithRightAnswers(const StudyExercise& e, StepOperation step, bool lambda) {
    const TermStoreScope exercise;
    const std::uint16_t freeAtStart = FreeNodeCount();
    const TermReading task = lambda ? ReadLambdaTerm(e.text) : ReadTerm(e.text);
    EXPECT_TRUE(task.readable) << e.text;
    std::size_t steps = 0;
    int answerNodes = 0;
    for (StepResult r = step(task.term); r.Made(); r = step(task.term)) {
      ++steps;
      const std::string answer = Written(task.term);
      answerNodes += NodesToRead(answer);
      const AnswerCheck check = CheckAnswer(answer, task.term);
      EXPECT_EQ(check.verdict, AnswerVerdict::Right) << e.text << " step " << steps;
    }
    EXPECT_EQ(steps, e.steps) << e.text;
    EXPECT_EQ(Written(task.term), e.last);
    return freeAtStart - FreeNodeCount() + answerNodes;
  }

  int overflows = 0;
};

struct KindCase {
  const char* name;
  std::span<const StudyExercise> exercises;
  StepOperation step;
  bool lambda;  // the exercise texts are read as lambdas
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class ThreePasses : public StoreLifetime, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ThreePasses, ThroughEveryExerciseWithRightAnswersNeverOverflow) {
  const KindCase& c = GetParam();
  const std::uint16_t freeAtStart = FreeNodeCount();
  int held = 0;
  for (int pass = 0; pass < 3; ++pass)
    for (const StudyExercise& e : c.exercises) held += WorkWithRightAnswers(e, c.step, c.lambda);
  // Without giving nodes back, the visit would need more than the store holds.
  EXPECT_GT(held, kTermStoreCapacity);
  EXPECT_EQ(overflows, 0);
  EXPECT_EQ(FreeNodeCount(), freeAtStart);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThreePasses,
    ::testing::Values(
        KindCase{"CompleteReduction", testing::kCompleteReductionExercises, ReduceStep, false},
        KindCase{"Ibcs", testing::kIbcsExercises, AbstractStepIBCS, true}),
    [](const ::testing::TestParamInfo<KindCase>& kind) { return std::string(kind.param.name); });

TEST_F(StoreLifetime, FiveHundredSyntaxErrorsAtOneAnswer) {
  const TermStoreScope exercise;
  const TermReading task = ReadTerm(std::string_view("S(KS)Kxyz"));
  ASSERT_TRUE(task.readable);
  const std::uint16_t freeBefore = FreeNodeCount();
  for (int i = 0; i < 500; ++i) {
    const AnswerCheck check = CheckAnswer("KSx(Kx)yz(((((S(K", task.term);
    ASSERT_EQ(check.verdict, AnswerVerdict::Unreadable);
  }
  EXPECT_EQ(LastEngineError()->code, 14);
  EXPECT_EQ(overflows, 0);
  EXPECT_EQ(FreeNodeCount(), freeBefore);
}

TEST_F(StoreLifetime, FiftyRefusedDefinitions) {
  const std::uint16_t freeBefore = FreeNodeCount();
  for (int i = 0; i < 50; ++i) {
    // Every other one is refused by the definition rules, the rest by a
    // syntax error in a long body.
    std::string text = i % 2 == 0 ? "Gxxx=s(ss)s" : "Gxyz=xyz(xyzxyzxyzxyzxyzxyz(xyz";
    const DefinitionReading reading = ReadDefinition(text);
    ASSERT_FALSE(reading.accepted);
    EXPECT_EQ(LastEngineError()->code, i % 2 == 0 ? 9 : 14);
  }
  EXPECT_EQ(overflows, 0);
  EXPECT_EQ(FreeNodeCount(), freeBefore);
  // An accepted one lives in the table, not in the store.
  std::string accepted = "Gxyz=x(yz)";
  EXPECT_TRUE(ReadDefinition(accepted).accepted);
  EXPECT_EQ(FreeNodeCount(), freeBefore);
  const CombinatorEntry* g = nullptr;
  EXPECT_TRUE(FindCombinator('G', g));
}

TEST_F(StoreLifetime, ATermNeedingMoreThanTheStoreGetsErrorOneAndChangesNothing) {
  // 501 atoms and the 500 applications between them: 1001 nodes.
  const std::string tooLarge(501, 'x');
  const std::uint16_t freeBefore = FreeNodeCount();
  const TermReading reading = ReadTerm(tooLarge);
  EXPECT_FALSE(reading.readable);
  EXPECT_EQ(overflows, 1);
  EXPECT_EQ(FreeNodeCount(), freeBefore);
  // One node fewer fits.
  const std::string fits(500, 'x');
  EXPECT_TRUE(ReadTerm(fits).readable);
  EXPECT_EQ(FreeNodeCount(), freeBefore - 999);
}

}  // namespace
}  // namespace cltutor
