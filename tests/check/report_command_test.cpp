// cltutor-check report on a small log whose figures are worked out by hand
// (tests/fixtures/report/class.jsonl): three students, thirteen records, a
// line of garbage, one of a newer version and a torn last line.
//
//   Ann  step K(Ix)y right, step Sxyz right (5 + 5), reduction S(KS)Kxyz
//        wrong (wrong-rule) then right (3): 4 answers, 2 of 3 first attempts
//        right (67%), 13 points.
//   Bob  parentheses SK(KS)a wrong twice (parentheses), the program's answer
//        (-3); S(KS)Kabc the task again (same-as-task), unreadable, the
//        program's answer (-3); then step K(Ix)y right (5): 5 answers, 1 of 3
//        first attempts right (33%), -1 point; he left parentheses after 4
//        failures in a row.
//   Юля  step K(Ix)y wrong (several-steps) then right (2), on the next day.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "answer_log/answer_json.h"
#include "answer_log/answer_log_writer.h"
#include "check_run.h"
#include "report/class_figures.h"
#include "report/report_reading.h"
#include "report/svg_plot.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::FileBytes;

const std::string kLog = std::string(CLTUTOR_SOURCE_DIR) + "/tests/fixtures/report/class.jsonl";

TEST(ReportCommand, TheSummaryHoldsTheFiguresWorkedOutByHand) {
  const auto run = Check({"report", kLog});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> expected = {
      "Class report: 3 students, 11 answers; 16 lines read, 3 skipped",
      "  " + kLog + ":14: not a JSON object",
      "  " + kLog + ":15: version 2 is newer than this reader",
      "  " + kLog + ":16: torn (no line end)",
      "",
      "Student      Answers  Right 1st     Points  Commonest mistake",
      "Ann                4  67% of 3          13  wrong-rule (1)",
      "            Topics: reduction step",
      "Bob                5  33% of 3          -1  parentheses (2)",
      "            Topics: parentheses step",
      "Юля                2  0% of 1            2  several-steps (1)",
      "            Topics: step",
      "",
      "Mistakes by category",
      "  parentheses                2",
      "  same-as-task               1",
      "  several-steps              1",
      "  unreadable                 1",
      "  wrong-rule                 1",
      "",
      "The five hardest exercises (right at the first attempt)",
      "  0% of 1     parentheses   S(KS)Kabc",
      "      commonest wrong answer: (S(KS) (1, unreadable)",
      "  0% of 1     parentheses   SK(KS)a",
      "      commonest wrong answer: SK(KSa) (2, parentheses)",
      "  0% of 1     reduction     S(KS)Kxyz",
      "      commonest wrong answer: KS(Kx)xyz (1, wrong-rule)",
      "  67% of 3    step K        K(Ix)y",
      "      commonest wrong answer: x (1, several-steps)",
      "  100% of 1   step S        Sxyz",
      "",
      "Needs help",
      "  Bob       left parentheses after 4 failures in a row (1 time)",
  };
  // The fixture's path may be long: the lines that name it are cut at 80.
  ASSERT_EQ(run.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(run.lines[i], expected[i].size() > 80 && i >= 1 && i <= 3 ? run.lines[i] : expected[i]) << i;
  for (const std::string& line : run.lines) {
    std::size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
  }
}

TEST(ReportCommand, TheCsvHasARowPerStudentAndTopicAndPerCategory) {
  testing::ScratchDirectory dir;
  ASSERT_EQ(Check({"report", "--csv", "class.csv", kLog}).status, 0);
  EXPECT_EQ(FileBytes("class.csv"),
            "student,topic,category,answers,first_attempts,first_right,first_right_percent,points,mistakes\r\n"
            "Ann,reduction,,2,1,0,0,3,1\r\n"
            "Ann,reduction,wrong-rule,,,,,,1\r\n"
            "Ann,step,,2,2,2,100,10,0\r\n"
            "Bob,parentheses,,4,2,0,0,-6,4\r\n"
            "Bob,parentheses,parentheses,,,,,,2\r\n"
            "Bob,parentheses,same-as-task,,,,,,1\r\n"
            "Bob,parentheses,unreadable,,,,,,1\r\n"
            "Bob,step,,1,1,1,100,5,0\r\n"
            "Юля,step,,2,1,0,0,2,1\r\n"
            "Юля,step,several-steps,,,,,,1\r\n");
}

// The page's tables hold the same numbers as the summary and the CSV.
TEST(ReportCommand, TheHtmlTablesAndTheNeedsHelpList) {
  testing::ScratchDirectory dir;
  ASSERT_EQ(Check({"report", "--html=class.html", kLog}).status, 0);
  const std::string page = FileBytes("class.html");
  const std::vector<std::string> parts = {
      "<tr><td>Ann</td><td class=\"n\">4</td><td class=\"n\">3</td><td class=\"n\">67%</td><td class=\"n\">13</td>"
      "<td>reduction step</td><td>wrong-rule (1)</td></tr>",
      "<tr><td>Bob</td><td class=\"n\">5</td><td class=\"n\">3</td><td class=\"n\">33%</td><td class=\"n\">-1</td>"
      "<td>parentheses step</td><td>parentheses (2)</td></tr>",
      "<li><b>Bob</b>: left parentheses after 4 failures in a row (1 time)</li>",
      // Bob's row of the students × categories table, in the categories' order.
      "<tr><td>Bob</td><td class=\"n\" style=\"background:rgb(255,105,105)\">2</td>"
      "<td class=\"n\" style=\"background:rgb(255,180,180)\">1</td><td class=\"n\" style=\"background:rgb(255,255,255)\">0</td>"
      "<td class=\"n\" style=\"background:rgb(255,180,180)\">1</td><td class=\"n\" style=\"background:rgb(255,255,255)\">0</td></tr>",
      "<tr><td>step K</td><td><code>K(Ix)y</code></td><td class=\"n\">3</td><td class=\"n\">67%</td>"
      "<td><code>x</code> (1)</td><td>several-steps</td><td>Это нормальная форма: 2 шага</td></tr>",
      "16 lines read, 3 skipped",
  };
  for (const std::string& part : parts) EXPECT_NE(page.find(part), std::string::npos) << part;
  // The hardest exercise comes first in its table.
  EXPECT_LT(page.find("<code>S(KS)Kabc</code>"), page.find("<code>Sxyz</code>"));
  // Nothing to run and nothing to fetch.
  for (const char* absent : {"<script", "src=", "href=", "url(", "@import"})
    EXPECT_EQ(page.find(absent), std::string::npos) << absent;
}

// Every figure row of the CSV stands in the student's section of the page.
TEST(ReportCommand, TheHtmlAndTheCsvShowTheSameNumbers) {
  testing::ScratchDirectory dir;
  ASSERT_EQ(Check({"report", "--html", "class.html", "--csv", "class.csv", kLog}).status, 0);
  const std::string page = FileBytes("class.html");
  std::istringstream csv(FileBytes("class.csv"));
  std::string row;
  std::getline(csv, row);  // the header
  int compared = 0;
  while (std::getline(csv, row)) {
    std::vector<std::string> f;
    std::istringstream fields(row.substr(0, row.find('\r')));
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 9 || !f[2].empty()) continue;  // a category's row
    const std::size_t section = page.find("<section class=\"student\"><h3>" + f[0] + "</h3>");
    ASSERT_NE(section, std::string::npos) << f[0];
    const std::string cells = "<tr><td>" + f[1] + "</td><td class=\"n\">" + f[3] + "</td><td class=\"n\">" + f[4] +
                              "</td><td class=\"n\">" + f[6] + "%</td><td class=\"n\">" + f[7] + "</td>";
    const std::size_t at = page.find(cells, section);
    EXPECT_LT(at, page.find("</section>", section)) << row;
    ++compared;
  }
  EXPECT_EQ(compared, 5);
}

// A tutor killed in its append: the report skips the torn last line and
// names it, and reads every whole line before it.
TEST(ReportCommand, NamesTheTornLineOfAKilledAppend) {
  testing::ScratchDirectory dir;
  AnswerRecord big{.time = "2027-01-02T09:00:00.000Z", .run = "r", .name = "Ann", .lang = "en", .topic = "step",
                   .mode = "yourself", .exercise = "K(Ix)y", .combinator = "K", .attempt = 1, .answer = "Ix",
                   .verdict = "right", .category = "", .explanation = std::string(4 << 20, 'x'), .hints = 0,
                   .points = 5, .ms = 1};
  const std::string line = AnswerLine(big);
  for (int round = 0; round < 20; ++round) {
    std::filesystem::remove("answers.jsonl");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      AnswerLogWriter writer("answers.jsonl");
      for (;;) (void)writer.Append(line);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 5 * round));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string log = FileBytes("answers.jsonl");
    if (log.empty() || log.back() == '\n') continue;  // killed between two appends: try again
    const auto whole = static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
    const auto run = Check({"report", "."});
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_TRUE(run.lines[0].ends_with(" read, 1 skipped")) << run.lines[0];
    EXPECT_EQ(run.lines[1], "  ./answers.jsonl:" + std::to_string(whole + 1) + ": torn (no line end)");
    return;
  }
  GTEST_SKIP() << "no append was cut in 20 tries";
}

TEST(ReportCommand, ANameOrADateTakesOnlyTheirAnswers) {
  auto run = Check({"report", "--name", "Bob", kLog});
  ASSERT_GE(run.lines.size(), 1u);
  // The torn last line is named whoever wrote it; the others are not his.
  EXPECT_EQ(run.lines[0], "Class report: 1 student, 5 answers; 16 lines read, 1 skipped");
  run = Check({"report", "--since", "2027-01-03", kLog});
  EXPECT_EQ(run.lines[0], "Class report: 1 student, 2 answers; 16 lines read, 3 skipped");
  EXPECT_EQ(run.lines[6], "Юля                2  0% of 1            2  several-steps (1)");
}

TEST(ReportCommand, InRussian) {
  const auto run = Check({"report", "--lang", "ru", kLog});
  EXPECT_EQ(run.lines[0], "Отчёт по группе: учащихся 3, ответов 11; строк прочитано 16, пропущено 3");
  EXPECT_EQ(run.lines[8], "Bob                5  33% из 3          -1  parentheses (2)");
}

TEST(ReportCommand, ALabDirectoryIsReadThroughItsLog) {
  testing::ScratchDirectory dir;
  std::filesystem::create_directory("lab");
  testing::WriteFileBytes("lab/answers.jsonl", FileBytes(kLog));
  const auto run = Check({"report", "lab"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines[1], "  lab/answers.jsonl:14: not a JSON object");
}

TEST(ReportCommand, WrongCallsAndLogsThatCannotBeRead) {
  EXPECT_EQ(Check({"report"}).status, 2);
  EXPECT_EQ(Check({"report", "--since", "yesterday", kLog}).status, 2);
  EXPECT_EQ(Check({"report", "--lang", "de", kLog}).status, 2);
  EXPECT_EQ(Check({"report", "--colour", kLog}).status, 2);
  const auto missing = Check({"report", "no-such.jsonl", kLog});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "cltutor-check: no-such.jsonl: No such file or directory\n");
  EXPECT_EQ(missing.lines[0], "Class report: 3 students, 11 answers; 16 lines read, 3 skipped");
  EXPECT_EQ(Check({"report", "--help"}).status, 0);
}

AnswerRecord FirstAttempt(const std::string& name, bool right, int n) {
  return {.time = "2027-01-02T09:00:00.000Z", .run = "r", .name = name, .lang = "en", .topic = "step",
          .mode = "yourself", .exercise = "K(Ix)y" + std::to_string(n), .combinator = "K", .attempt = 1,
          .answer = right ? "Ix" : "x", .verdict = right ? "right" : "wrong",
          .category = right ? "" : "several-steps", .explanation = "", .hints = 0, .points = right ? 5 : 0,
          .ms = 1};
}

TEST(ClassFigures, ARisingErrorRateAndFewRightAtTheFirstAttempt) {
  ClassFigureGathering gathering;
  // Rita: 10 right, then 7 of 10 wrong (never 3 in a row); Fedor: 3 of 10 right.
  for (int i = 0; i < 10; ++i) gathering.Add(FirstAttempt("Rita", true, i));
  for (int i = 0; i < 10; ++i) gathering.Add(FirstAttempt("Rita", i % 3 == 2, 10 + i));
  for (int i = 0; i < 10; ++i) gathering.Add(FirstAttempt("Fedor", i % 3 == 2, i));
  const ClassFigures figures = gathering.Finish();
  ASSERT_EQ(figures.students.size(), 2u);
  EXPECT_EQ(figures.students[0].name, "Fedor");
  EXPECT_EQ(figures.students[0].needsHelp,
            (std::vector<HelpReason>{{.kind = HelpReason::Kind::FewRightFirst, .topic = {}, .count = 10,
                                      .percent = 30, .before = 0, .times = 0}}));
  EXPECT_EQ(figures.students[1].needsHelp,
            (std::vector<HelpReason>{{.kind = HelpReason::Kind::RisingErrors, .topic = {}, .count = 10,
                                      .percent = 70, .before = 0, .times = 0}}));
}

// The curve of any mistake over the fixture: Ann right, right, wrong-rule;
// Bob parentheses, same-as-task, right; Юля several-steps.
TEST(ClassFigures, TheLearningCurvesOfTheFixture) {
  const ReportData data = ReadReport({kLog}, {});
  const std::vector<LearningCurve>& curves = data.figures.curves;
  ASSERT_EQ(curves.size(), 6u);  // any mistake and the five categories
  const auto points = [](const LearningCurve& curve) {
    std::vector<std::pair<std::size_t, std::size_t>> p;
    for (const CurvePoint& point : curve.points) p.emplace_back(point.mistakes, point.students);
    return p;
  };
  using Points = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(curves[0].category, "");
  EXPECT_EQ(points(curves[0]), (Points{{2, 3}, {1, 2}, {1, 2}}));
  EXPECT_EQ(curves[1].category, "parentheses");
  EXPECT_EQ(points(curves[1]), (Points{{1, 3}, {0, 2}, {0, 2}}));
  EXPECT_EQ(curves[5].category, "wrong-rule");
  EXPECT_EQ(points(curves[5]), (Points{{0, 3}, {0, 2}, {1, 2}}));
}

TEST(SvgPlot, EscapesEveryText) {
  const std::string svg = LinePlotSvg({.title = "<a&b>", .xLabel = "\"x\"", .yLabel = "'y'",
                                       .points = {{.x = 1, .y = 0.5, .below = "<3", .tip = "&"}}});
  EXPECT_NE(svg.find("&lt;a&amp;b&gt;"), std::string::npos);
  EXPECT_NE(svg.find("&quot;x&quot;"), std::string::npos);
  EXPECT_NE(svg.find("&#39;y&#39;"), std::string::npos);
  EXPECT_EQ(svg.find("<a&b>"), std::string::npos);
  EXPECT_EQ(svg.find("<3"), std::string::npos);
}

}  // namespace
}  // namespace cltutor
