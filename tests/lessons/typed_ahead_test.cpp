// A key that ends a wait for any key goes on to the edit that follows the
// wait, in the whole program: after a reader fault, at the start key of a
// parenthesis set, after the waits of Guided mode. Enter, Esc and F1 only end
// the wait.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/scripted_console.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::PickTopic;

const std::string kToTopicMenu = "{Enter}{Enter}{Down}{Enter}Ann{Enter}";
const std::string kDoItYourself = "{Down}{Down}{Enter}";
const std::string kGuided = "{Down}{Enter}";

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

class TypedAhead : public testing::TutorRun {};

TEST_F(TypedAhead, TheKeyThatEndsTheFaultCursorIsTheFirstOfTheNextAnswer) {
  // Complete reduction, Do it yourself, the last exercise B(BS)Bxyzu.
  std::string toExercise = kToTopicMenu + PickTopic(CompleteReductionTopic) + kDoItYourself;
  for (int i = 0; i < 9; ++i) toExercise += "{Down}";
  toExercise += "{Enter}";
  const std::string retyped = toExercise + "S(Bxy{Enter}" + "S(Bxy)zu";
  RunTutorWith(retyped + "{Esc}{Esc}");
  // The S that ended the wait at the fault stands first in the field.
  EXPECT_EQ(SeenAt(KeyCount(retyped), 52, 4, 9), "S(Bxy)zu ");
}

TEST_F(TypedAhead, F1AtTheFaultCursorOnlyGoesOnAndOpensNoMenuInTheNextEdit) {
  std::string toExercise = kToTopicMenu + PickTopic(CompleteReductionTopic) + kDoItYourself;
  for (int i = 0; i < 9; ++i) toExercise += "{Down}";
  toExercise += "{Enter}";
  const std::string fault = toExercise + "S(Bxy{Enter}";
  const std::string retyped = fault + "{F1}" + "S(Bxy)zu";
  RunTutorWith(retyped + "{Esc}{Esc}");
  // The edit after the wait took the typed letters: no menu came up for F1.
  EXPECT_EQ(SeenAt(KeyCount(retyped), 52, 4, 9), "S(Bxy)zu ");
}

TEST_F(TypedAhead, TheStartKeyOfAParenthesisSetIsTheFirstOfItsFirstAnswer) {
  const std::string toTopic = kToTopicMenu + PickTopic(ParenthesisTopic) + kDoItYourself;
  const std::string answered = toTopic + "(" + "(SK)(KS))a{Enter}";
  RunTutorWith(answered + "{Esc}{Esc}");
  EXPECT_EQ(SeenAt(KeyCount(toTopic + "("), 18, 4, 2), "( ");
  EXPECT_EQ(SeenAt(KeyCount(answered), 18, 4, 12), "((SK)(KS))a ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");  // right at the first try
}

TEST_F(TypedAhead, AfterTheGuidedWaitsTheNextDefinitionTakesTheKeyAndEnterEscF1OnlyGoOn) {
  // G x = Kxx on Ga: the steps Kaa and a, each awaited, then the end.
  const std::string toTopic = kToTopicMenu + PickTopic(CombinatorStudyTopic) + kGuided;
  std::string keys = toTopic + "{Home}";
  for (int i = 0; i < 14; ++i) keys += "{Del}";
  keys += "G x = Kxx{Enter}Ga{Enter}";
  const std::string waited = keys + "{F1}{Esc}";  // the two steps' waits
  const std::string typed = waited + "H x = x";   // H ends the wait at the end
  RunTutorWith(typed + "{Esc}{Esc}");
  // F1 opened no mode menu; Esc left nothing: the last step is shown.
  const std::size_t afterF1 = KeyCount(keys + "{F1}");
  EXPECT_EQ(SeenAt(afterF1, 11, 23, 59), SeenAt(afterF1 - 1, 11, 23, 59));
  const std::size_t end = KeyCount(waited);
  EXPECT_EQ(SeenAt(end, 52, 15, 4), "a   ");
  EXPECT_EQ(SeenAt(KeyCount(typed), 52, 4, 8), "H x = x ");
}

}  // namespace
}  // namespace cltutor
