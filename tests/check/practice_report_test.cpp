// The class report of students who practised: each one's level per kind and
// the skills mastered, the same figures in the summary, the CSV and the page.
//
//   Ann  eight exercises of parentheses at level 1, each right at once: the
//        model takes her as knowing every skill of the kind after seven right
//        answers, so the kind stands at level 2 and its skills are mastered.
//   Bob  one step exercise with the wrong rule twice and the program's
//        answer: every kind at level 1, no skill mastered.
//   Cid  worked the step topic only, not the practice: not in the section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_record.h"
#include "check_run.h"
#include "practice_model/practice_kinds.h"
#include "practice_model/skill_table.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::FileBytes;

AnswerRecord Line(std::string name, std::string kind, int item, int attempt, std::string verdict,
                  std::string category = {}) {
  AnswerRecord r;
  r.time = "2027-01-02T10:00:00.000Z";
  r.run = "0123456789abcdef";
  r.name = std::move(name);
  r.lang = "en";
  r.topic = kind.empty() ? "step" : "practice";
  r.mode = "yourself";
  r.exercise = "task" + std::to_string(item);
  r.attempt = attempt;
  r.answer = "x";
  r.verdict = std::move(verdict);
  r.category = std::move(category);
  r.kind = std::move(kind);
  r.level = r.kind.empty() ? 0 : 1;
  r.item = r.kind.empty() ? 0 : item;
  return r;
}

class PracticeReport : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string log;
    for (int item = 1; item <= 8; ++item) log += AnswerLine(Line("Ann", "parens", item, 1, "right"));
    log += AnswerLine(Line("Bob", "step", 1, 1, "wrong", "wrong-rule"));
    log += AnswerLine(Line("Bob", "step", 1, 2, "wrong", "wrong-rule"));
    log += AnswerLine(Line("Bob", "step", 1, 3, "program"));
    log += AnswerLine(Line("Cid", "", 1, 1, "right"));
    testing::WriteFileBytes("answers.jsonl", log);
  }
  testing::ScratchDirectory directory_;
};

std::string ParensSkills() {
  std::string words;
  const practice::SkillRange range = practice::SkillsOf(practice::PracticeKind::Parens);
  for (std::size_t i = range.first; i < range.first + range.count; ++i)
    words += (words.empty() ? "" : " ") + std::string(practice::SkillRows()[i].category);
  return words;
}

TEST_F(PracticeReport, TheSummaryEndsWithEachPractisingStudentsLevels) {
  const auto run = Check({"report", "answers.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string skills = std::to_string(practice::SkillCount());
  const std::size_t parens = practice::SkillsOf(practice::PracticeKind::Parens).count;
  const std::vector<std::string> expected = {
      "",
      "Practice: the level of each kind and the skills mastered",
      "Ann       parens 2 step 1 reduce 1 iks 1 ibcs 1   mastered " + std::to_string(parens) + " of " + skills,
      "Bob       parens 1 step 1 reduce 1 iks 1 ibcs 1   mastered 0 of " + skills,
  };
  ASSERT_GE(run.lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(run.lines.end() - static_cast<long>(expected.size()), run.lines.end()),
            expected);
}

TEST_F(PracticeReport, TheCsvAndThePageHoldTheSameLevels) {
  ASSERT_EQ(Check({"report", "--csv", "class.csv", "--html", "class.html", "answers.jsonl"}).status, 0);
  const std::string csv = FileBytes("class.csv");
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "student,topic,category,answers,first_attempts,first_right,first_right_percent,points,mistakes,"
            "level,skills_mastered");
  for (const std::string& row : {"Ann,practice,parens,,,,,,,2," + ParensSkills() + "\r\n",
                                std::string("Ann,practice,step,,,,,,,1,\r\n"),
                                std::string("Bob,practice,ibcs,,,,,,,1,\r\n"),
                                std::string("Cid,step,,1,1,1,100,0,0,,\r\n")})
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  EXPECT_EQ(csv.find("Cid,practice"), std::string::npos);
  const std::string page = FileBytes("class.html");
  EXPECT_NE(page.find("<tr><td>Ann</td><td class=\"n\">2</td><td class=\"n\">1</td><td class=\"n\">1</td>"
                      "<td class=\"n\">1</td><td class=\"n\">1</td><td>" +
                      std::to_string(practice::SkillsOf(practice::PracticeKind::Parens).count) + " of " +
                      std::to_string(practice::SkillCount()) + " (parens: " + ParensSkills() + ")</td></tr>"),
            std::string::npos);
}

}  // namespace
}  // namespace cltutor
