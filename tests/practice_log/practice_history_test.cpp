// The practice's reading of the answer log: one student's lines mapped to
// the answers the student model takes, in the order of the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_record.h"
#include "support/scratch_directory.h"
#include "practice_log/practice_history.h"

namespace cltutor::practice {
namespace {

AnswerRecord Line(std::string name, std::string topic, std::string mode, std::string exercise,
                  int attempt, std::string verdict, std::string category = {}, int hints = 0) {
  AnswerRecord record;
  record.time = "2027-01-02T20:50:02.123Z";
  record.run = "r1";
  record.name = std::move(name);
  record.lang = "en";
  record.topic = std::move(topic);
  record.mode = std::move(mode);
  record.exercise = std::move(exercise);
  record.attempt = attempt;
  record.answer = "x";
  record.verdict = std::move(verdict);
  record.category = std::move(category);
  record.hints = hints;
  return record;
}

AnswerRecord Practised(AnswerRecord record, std::string kind, int level, std::string target, int item) {
  record.topic = "practice";
  record.kind = std::move(kind);
  record.level = level;
  record.target = std::move(target);
  record.item = item;
  return record;
}

TEST(PracticeHistory, TakesTheStudentsAnswersOfTheFiveKindsInTheirOrder) {
  const testing::ScratchDirectory directory;
  const std::vector<AnswerRecord> log = {
      Line("Ann", "parentheses", "yourself", "SK(KS)a", 1, "wrong", "parentheses"),
      Line("Bob", "step", "yourself", "Sxyz", 1, "right"),
      // The program's answers of Automatic mode tell nothing of Ann.
      Line("Ann", "reduction", "automatic", "S(KS)Kxyz", 1, "program"),
      Line("Ann", "combinators", "yourself", "Dx", 1, "right"),
      // A study exercise a step at a time, each step's hints from 0.
      Line("Ann", "iks", "yourself", "lf.fx", 1, "wrong", "wrong-rule", 0),
      Line("Ann", "iks", "yourself", "lf.fx", 2, "right", {}, 1),
      Line("Ann", "iks", "yourself", "lf.fx", 1, "wrong", "empty", 0),
      Line("Ann", "iks", "yourself", "lf.fx", 2, "wrong", "same-as-task", 0),
      Practised(Line("Ann", "", "yourself", "Wxy", 1, "wrong", "wrong-rule"), "step", 3, "wrong-rule", 7),
      Practised(Line("Ann", "", "yourself", "xyy", 2, "program"), "step", 3, "wrong-rule", 7),
  };
  std::string text;
  for (const AnswerRecord& record : log) text += AnswerLine(record);
  text += "{\"v\":1,\"torn";  // a torn last line is passed over
  testing::WriteFileBytes("answers.jsonl", text);

  const std::vector<ObservedAnswer> answers = StudentHistory("answers.jsonl", "Ann");
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(answers[0].kind, PracticeKind::Parens);
  EXPECT_EQ(answers[0].level, 0);
  EXPECT_EQ(answers[0].verdict, Verdict::Wrong);
  EXPECT_EQ(answers[0].category, "parentheses");
  EXPECT_EQ(answers[0].timeMs, 1798923002123);
  // The hint after the first step counts on into the second.
  EXPECT_EQ(answers[1].kind, PracticeKind::Iks);
  EXPECT_EQ(answers[1].hints, 0);
  EXPECT_EQ(answers[2].hints, 1);
  EXPECT_EQ(answers[2].category, "");
  EXPECT_EQ(answers[3].hints, 1);
  EXPECT_EQ(answers[3].verdict, Verdict::Unreadable) << "an empty answer shows nothing";
  EXPECT_EQ(answers[4].category, "no-step") << "the task typed again made no step";
  // The practice's own: its kind, level and target, one exercise by its number.
  EXPECT_EQ(answers[5].kind, PracticeKind::Step);
  EXPECT_EQ(answers[5].level, 3);
  EXPECT_EQ(answers[5].target, "wrong-rule");
  EXPECT_EQ(answers[5].exercise, answers[6].exercise);
  EXPECT_NE(answers[5].exercise, answers[4].exercise);
  EXPECT_EQ(answers[6].verdict, Verdict::Program);
  EXPECT_EQ(answers[6].attempt, 2);
}

TEST(PracticeHistory, NoLogIsANewStudent) {
  const testing::ScratchDirectory directory;
  EXPECT_TRUE(StudentHistory("answers.jsonl", "Ann").empty());
  EXPECT_EQ(TimeMsOf("garbage"), 0);
}

TEST(PracticeHistory, ThePracticeFieldsGoIntoTheLineAndBackOnlyForItsExercises) {
  const AnswerRecord plain = Line("Ann", "step", "yourself", "Sxyz", 1, "right");
  EXPECT_EQ(AnswerLine(plain).find("\"kind\""), std::string::npos);
  const AnswerRecord practised = Practised(plain, "reduce", 4, "other-redex", 12);
  std::string line = AnswerLine(practised);
  line.pop_back();  // its "\n"
  const AnswerLineReading read = ParseAnswerLine(line);
  ASSERT_TRUE(read.record) << read.fault;
  EXPECT_EQ(*read.record, practised);
}

}  // namespace
}  // namespace cltutor::practice
