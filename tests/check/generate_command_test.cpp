// cltutor-check generate: the exercises one a line, a whole exercise file
// that the teachers' check passes, and the calls it refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "check/check_run.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::CheckRun;

// Empty fields between tabs are kept, but one after the last tab is dropped: "a\tb\t" gives two
// fields, and an empty line none. A count of three therefore also shows that the third field isn't
// empty.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

TEST(GenerateCommand, PrintsCountExercisesOfThreeFieldsEach) {
  for (const char* kind : {"parens", "step", "reduce", "iks", "ibcs"}) {
    const CheckRun run = Check({"generate", kind, "--level", "3", "--count", "12", "--seed", "5"});
    EXPECT_EQ(run.status, 0) << kind << run.err;
    ASSERT_EQ(run.lines.size(), 12u) << kind;
    for (const std::string& line : run.lines) EXPECT_EQ(Fields(line).size(), 3u) << kind << ": " << line;
  }
  // Without --count one exercise is printed. The size is asserted before the line is indexed.
  const CheckRun step = Check({"generate", "step", "--seed", "2"});
  ASSERT_EQ(step.lines.size(), 1u);
  EXPECT_EQ(Fields(step.lines[0])[0].size(), 1u) << "the combinator first";
}

TEST(GenerateCommand, TheSameSeedGivesTheSameLinesAnotherSeedOthers) {
  const CheckRun a = Check({"generate", "reduce", "--level", "4", "--count", "20", "--seed", "77"});
  const CheckRun b = Check({"generate", "reduce", "--level", "4", "--count", "20", "--seed", "77"});
  // Only the seed differs from the first two calls. The lists are compared whole, so single
  // exercises may coincide as long as one of the twenty differs.
  const CheckRun c = Check({"generate", "reduce", "--level", "4", "--count", "20", "--seed", "78"});
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_NE(a.lines, c.lines);
}

TEST(GenerateCommand, ATargetAddsTheStepAndAWrongAnswerTheJudgeNames) {
  const CheckRun run = Check({"generate", "step", "--level", "4", "--target", "other-redex", "--count", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 5u);
  // Field 1 is the term, field 3 the step and field 4 the wrong answer. The judge is given the
  // term as the base of the answer, which fits only because the slip is at step 1; a later step
  // would need the term reached by then.
  for (const std::string& line : run.lines) {
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 5u) << line;
    EXPECT_EQ(f[3], "1");
    const CheckRun judged = Check({"judge", "reduce", f[1], f[4]});
    ASSERT_FALSE(judged.lines.empty());
    EXPECT_EQ(judged.lines[0], "wrong: other-redex") << line;
  }
}

TEST(GenerateCommand, WhatCannotBeMetIsSaid) {
  // These calls are well formed but can't be fulfilled, so the status is 1 and not 2. The second
  // one fails because of its level: the same target is met at level 4 in the test above.
  const CheckRun shared = Check({"generate", "step", "--target", "shared-copy"});
  EXPECT_EQ(shared.status, 1);
  EXPECT_NE(shared.err.find("shares nothing"), std::string::npos) << shared.err;
  const CheckRun together = Check({"generate", "step", "--level", "1", "--target", "other-redex"});
  EXPECT_EQ(together.status, 1);
  EXPECT_NE(together.err.find("cannot be met together"), std::string::npos) << together.err;
}

TEST(GenerateCommand, WrongCallsAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string_view> args;
    std::string_view reason;
  };
  // Some values lie just outside their range, such as level 6 of 1 to 5 and 4 for --per, which
  // starts at 5. The 5 given to reduce is within that range and is refused because of the kind.
  // Each reason is a fragment searched for in the message, so the wording around it may change.
  const std::vector<Case> cases = {
      {{"generate"}, "needs a KIND"},
      {{"generate", "lambda"}, "not \"lambda\""},
      {{"generate", "reduce", "--level", "6"}, "--level takes 1 to 5"},
      {{"generate", "reduce", "--count", "0"}, "--count takes"},
      {{"generate", "reduce", "--target", "typo"}, "--target takes"},
      {{"generate", "reduce", "--per", "5"}, "--per goes with generate cmb"},
      {{"generate", "cmb", "--per", "4"}, "--per takes 5 to 50"},
      {{"generate", "cmb", "--count", "4"}, "generate cmb takes"},
      {{"generate", "reduce", "--seed", "-1"}, "--seed takes"},
      {{"generate", "reduce", "iks"}, "one too many"},
  };
  for (const Case& c : cases) {
    const CheckRun run = Check(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

TEST(GenerateCommand, TheHelpTellsOfGenerate) {
  const CheckRun run = Check({"--help"});
  std::string all;
  for (const std::string& line : run.lines) {
    // The size counts bytes, which are never fewer than the characters, so the bound holds for the
    // width as well.
    EXPECT_LE(line.size(), 80u) << line;
    all += line + "\n";
  }
  EXPECT_NE(all.find("cltutor-check generate KIND"), std::string::npos);
  EXPECT_NE(all.find("generate cmb"), std::string::npos);
}

// A file for each level and three seeds: CP866 with CR LF, six combinators
// of --per exercises, and no fault for the teachers' check.
TEST(GenerateCommand, AnExerciseFileOfEveryLevelPassesTheTeachersCheck) {
  testing::ScratchDirectory dir;
  for (const char* level : {"1", "2", "3", "4", "5"}) {
    for (const char* seed : {"1", "2", "3"}) {
      std::ostringstream out, err;
      // The command is run directly because the raw output is needed: it is written to the file
      // byte for byte, with its CR LF ends.
      const std::vector<std::string_view> args = {"generate", "cmb", "--level", level, "--per", "7", "--seed", seed};
      ASSERT_EQ(RunCheckCommand(args, out, err), 0) << err.str();
      const std::string bytes = out.str();
      // The heading has 13 characters, and CR LF brings it to 15.
      EXPECT_EQ(bytes.substr(0, 15), "B xyz = x(yz)\r\n");
      EXPECT_EQ(bytes.find("\n\n"), std::string::npos);
      testing::WriteFileBytes("cmb.txt", bytes);
      const CheckRun check = Check({"exercises", "cmb.txt"});
      EXPECT_EQ(check.status, 0) << level << " " << seed << ": " << (check.lines.empty() ? check.err : check.lines[0]);
      ASSERT_FALSE(check.lines.empty());
      // Seven exercises for each of six combinators make 42.
      EXPECT_EQ(check.lines.back(), "cmb.txt: 6 combinators, 42 exercises, no faults");
    }
  }
}

}  // namespace
}  // namespace cltutor
