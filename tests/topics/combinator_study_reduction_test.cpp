// The reduction of the combinator-properties screen when the store cannot
// give a step its nodes: the message says so, no "no redex" text is shown,
// and the turn ends as usual.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/fixed_text.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/combinator_study/combinator_study_visit.h"
#include "topics/kit/engine_error_window.h"

namespace cltutor::combinator_study {
namespace {

struct FullStoreCase {
  std::string_view expression;
  std::string_view firstRow;  // the AnswerWindow's first row afterwards
};

class FullStore : public ::testing::TestWithParam<FullStoreCase> {};

TEST_P(FullStore, AStepWithoutNodesShowsTheStoreMessage) {
  const FullStoreCase& c = GetParam();
  ScriptedConsole console(".");
  StartScreen(console);
  LessonState lesson;
  std::int16_t score = 0;
  const TopicRow topic{};
  Visit visit{{topic, lesson, score}};
  visit.screen.Open(kScreen, lesson.Language);
  const EngineErrorWindow errors(visit[Role::Message], lesson.Language);
  InitTermStore();
  InitCombinators();
  TermNode* expression = ReadTerm(MakeFixedText<kFieldSize>(c.expression)).term;
  while (FreeNodeCount() > 0) MakeAtom('q');

  ReduceExpression(visit, expression);

  const ScreenImage& seen = console.AtKey(0).screen;
  EXPECT_EQ(FrameText(seen, 10, 17, 14), "Stack Overflow");
  const std::string row1(c.firstRow);
  EXPECT_EQ(FrameText(seen, 52, 14, 17), row1 + std::string(17 - row1.size(), ' '));
  EXPECT_EQ(FrameText(seen, 52, 15, 13), std::string(13, ' '));  // no "No redexes in"
  EXPECT_EQ(console.KeysLeft(), 0u);
  visit.screen.Close();
  StopScreen();
}

// S needs three nodes for its contractum; K none.
INSTANTIATE_TEST_SUITE_P(Steps, FullStore,
                         ::testing::Values(FullStoreCase{"Sabc", ""},
                                           FullStoreCase{"KSxabc", "Sabc"}));

}  // namespace
}  // namespace cltutor::combinator_study
