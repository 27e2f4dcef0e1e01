// The term store through the terms study's own driver: a visit that works
// every exercise of its kind three times over gives each exercise's nodes
// back, so the store never runs out and ends where it began.
#include <gtest/gtest.h>

#include <algorithm>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/fixed_text.h"
#include "screen/scripted_console.h"
#include "support/study_exercises.h"
#include "support/study_topics.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/lesson_state.h"
#include "topics/terms_study/study_kinds.h"
#include "topics/terms_study/terms_study_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

// The lines the study writes for an exercise, worked by the engine alone,
// each typed and followed by Enter.
std::string RightAnswers(std::uint16_t kind, std::string_view exercise) {
  ResetEngine();
  InitCombinators();
  const terms_study::StudyPlan& plan = testing::StudyPlanOf(kind);
  const TermReading reading = plan.exercisesAreLambdas ? ReadLambdaTerm(exercise) : ReadTerm(exercise);
  std::string keys;
  while (plan.step(reading.term).Made()) {
    FixedText<30> text;
    FillText(text, ' ');
    std::uint16_t pos = 0;
    WriteLambdaTerm(reading.term, pos, text);
    keys += std::string(text.data(), pos) + "{Enter}";
  }
  return keys;
}

class StudyStore : public ::testing::TestWithParam<std::uint16_t> {
 protected:
  void TearDown() override { StopScreen(); }
  ScriptedConsole console;
};

TEST_P(StudyStore, ThreePassesInOneVisitNeverRunOutAndGiveEveryNodeBack) {
  const std::uint16_t kind = GetParam();
  const std::span<const testing::StudyExercise> exercises = testing::ExercisesOfKind(kind);
  std::string keys;
  for (int pass = 0; pass < 3; ++pass)
    for (std::size_t i = 0; i < exercises.size(); ++i)
      keys += (pass == 0 && i == 0 ? "" : "{Down}") + std::string("{Enter}") +
              RightAnswers(kind, exercises[i].text) + "x";
  console.AddKeys(keys + "{Esc}x");  // leave the list; a key on the GradeWindow
  StartScreen(console);
  const TopicDriver driver = testing::StudyDriverOf(kind);
  const TopicRow& topic = *std::find_if(TopicRows().begin(), TopicRows().end(),
                                         [driver](const TopicRow& row) { return row.driver == driver; });
  LessonState lesson{.StudentName = {}, .Topic = topic.number, .Language = Language::English,
                     .Mode = ExerciseMode::DoItYourself};
  std::int16_t score = 0;
  topic.driver(topic, lesson, score);

  EXPECT_EQ(console.KeysLeft(), 0u);
  // Every step right at the first attempt, three times over.
  std::size_t steps = 0;
  for (const testing::StudyExercise& e : exercises) steps += e.steps;
  EXPECT_EQ(score, static_cast<int>(3 * 5 * steps));
  EXPECT_FALSE(TermStoreExhausted()) << "engine error 1 was met";
  for (const PresentedFrame& frame : console.KeyFrames())
    for (int row = 0; row < kScreenRows; ++row)
      ASSERT_EQ(FrameText(frame.screen, 0, row, kScreenColumns).find("Stack Overflow"), std::string::npos);
  EXPECT_EQ(FreeNodeCount(), kTermStoreCapacity);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StudyStore, ::testing::Values(1, 2, 3), [](const auto& param) {
  return std::string(param.param == 1 ? "CompleteReduction" : param.param == 2 ? "Iks" : "Ibcs");
});

}  // namespace
}  // namespace cltutor
