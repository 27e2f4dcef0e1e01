// A student's written work judged line by line: each line one step of the
// line before it, the sharing of the engine's steps kept after a right line,
// the student's own line the base after a wrong one.
#include "check/judge_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_run.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::CheckRun;
using testing::WriteFileBytes;

struct SolutionCase {
  const char* name;
  std::vector<std::string_view> before;  // the arguments before --solution FILE
  std::string_view term;
  std::string_view work;  // the file's bytes
  int status;
  std::vector<std::string> lines;
};

void PrintTo(const SolutionCase& c, std::ostream* os) { *os << c.name; }

class SolutionTable : public ::testing::TestWithParam<SolutionCase> {
 protected:
  testing::ScratchDirectory directory_;
};

TEST_P(SolutionTable, JudgesEachLineAsAStepOfTheLineBefore) {
  const SolutionCase& c = GetParam();
  WriteFileBytes("work.txt", c.work);
  std::vector<std::string_view> args = c.before;
  args.insert(args.end(), {"--solution", "work.txt", c.term});
  const CheckRun run = Check(args);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.lines, c.lines);
  EXPECT_EQ(run.err, "");
  for (const std::string& line : run.lines) {
    const auto characters = std::count_if(line.begin(), line.end(), [](char b) { return (b & 0xC0) != 0x80; });
    EXPECT_LE(characters, 80) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Works, SolutionTable,
    ::testing::Values(
        // CR LF and LF ends, a blank line (its number counted) and a final newline.
        SolutionCase{"AllRight", {"judge", "reduce"}, "S(KS)Kxyz", "KSx(Kx)yz\r\nS(Kx)yz\n\nKxz(yz)\nx(yz)\n", 0,
                     {"1: right", "2: right", "4: right", "5: right", "4 of 4 steps right; the normal form reached"}},
        // After the slip the next line is judged as a step of the slip.
        SolutionCase{"SlipThenRightSteps", {"judge", "reduce"}, "S(KS)Kxyz", "KSx(Kx)yz\nSxyz\nxz(yz)\n", 1,
                     {"1: right", "2: wrong: not-equal: That changes the normal form", "3: right",
                      "2 of 3 steps right; the normal form not reached"}},
        // The first step shares Iy: contracting one copy is named as in the tutor.
        SolutionCase{"SharedCopy", {"judge", "--define", "D x = xx", "reduce"}, "D(Iy)", "Iy(Iy)\ny(Iy)", 1,
                     {"1: right", "2: wrong: shared-copy: Contract every copy of Iy",
                      "1 of 2 steps right; the normal form not reached"}},
        SolutionCase{"SharedCopyContractedWhole", {"judge", "--define", "D x = xx", "reduce"}, "D(Iy)",
                     "Iy(Iy)\nyy\n", 0, {"1: right", "2: right", "2 of 2 steps right; the normal form reached"}},
        SolutionCase{"AbstractionIbcs", {"judge", "ibcs"}, "lx.f(gx)", "Bf(lx.gx)\nBf(Bg(lx.x))\nBf(BgI)\n", 0,
                     {"1: right", "2: right", "3: right", "3 of 3 steps right; the term without lambdas reached"}},
        SolutionCase{"AbstractionSlip", {"judge", "iks"}, "lx.fx", "S(lx.f)x\nS(Kf)x\n", 1,
                     {"1: wrong: lost-lambda: Write lx. before the 2nd part of S", "2: right",
                      "1 of 2 steps right; the term without lambdas not reached"}},
        // A line that does not read: the reader's error; the next line is a
        // step of the last line that read.
        SolutionCase{"UnreadableLine", {"judge", "reduce"}, "S(KS)Kxyz", "KSx(Kx)yz\nS(Kx)yz)\nS(Kx)yz\n", 1,
                     {"1: right", "2: error 12: Not right parenthesis, at position 7", "3: right",
                      "2 of 3 steps right; the normal form not reached"}},
        SolutionCase{"Russian", {"--lang", "ru", "judge", "reduce"}, "Kxyz", "x\n", 1,
                     {"1: wrong: not-equal: У K только 2 аргумента: z остаётся",
                      "Верных шагов: 0 из 1; нормальная форма не получена"}}),
    [](const auto& solution) { return std::string(solution.param.name); });

// The help names the call, the new categories among the rest, in lines of 80.
TEST(JudgeSolution, TheHelpTellsOfItInLinesOfEighty) {
  const CheckRun help = Check({"--help"});
  std::string text;
  for (const std::string& line : help.lines) {
    EXPECT_LE(line.size(), 80u) << line;
    text += line + "\n";
  }
  EXPECT_NE(text.find("judge [--define DEF]... KIND --solution FILE"), std::string::npos);
  for (const char* name : {"renamed", "behaves-like", "reduced", "lost-lambda", "k-rule-missed"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(JudgeSolution, ReadsTheWorkFromStandardInputForADash) {
  std::istringstream in("Kxz(yz)\nx(yz)\n");
  std::ostringstream out, err;
  const std::vector<std::string_view> args = {"judge", "reduce", "--solution", "-", "S(Kx)yz"};
  EXPECT_EQ(RunJudgeSolution(args, in, out, err), 0);
  EXPECT_EQ(out.str(), "1: right\n2: right\n2 of 2 steps right; the normal form reached\n");
}

TEST(JudgeSolution, AWrongCallSaysWhyWithStatusTwo) {
  testing::ScratchDirectory directory;
  for (const std::vector<std::string_view>& args :
       {std::vector<std::string_view>{"judge", "parens", "--solution", "work.txt", "x"},
        {"judge", "reduce", "--solution", "missing.txt", "x"},
        {"judge", "reduce", "--solution", "work.txt"},
        {"judge", "reduce", "x", "--solution"}}) {
    const CheckRun run = Check(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.err.rfind("cltutor-check: ", 0), 0u) << run.err;
  }
}

TEST(JudgeSolution, ABadTaskOrDefinitionIsAnEngineError) {
  testing::ScratchDirectory directory;
  WriteFileBytes("work.txt", "x\n");
  const CheckRun term = Check({"judge", "reduce", "--solution", "work.txt", "x(y"});
  EXPECT_EQ(term.status, 1);
  EXPECT_EQ(term.err, "error 14: To many left parenthesis\nin TERM\n");
  const CheckRun define = Check({"judge", "--define", "K x = x", "reduce", "--solution", "work.txt", "Kx"});
  EXPECT_EQ(define.status, 1);
  EXPECT_EQ(define.err.rfind("error 7: ", 0), 0u) << define.err;
}

}  // namespace
}  // namespace cltutor
