#include "check/check_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_run.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::CheckRun;

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

TEST(CheckCommand, ReducePrintsEveryStep) {
  CheckRun r = Check({"reduce", "S(KS)Kxyz"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"S KSx(Kx)yz", "K S(Kx)yz", "S Kxz(yz)", "K x(yz)"}));
  EXPECT_EQ(r.err, "");
}

TEST(CheckCommand, AbstractionOverBothBases) {
  CheckRun iks = Check({"iks", "lfx.fx"});
  EXPECT_EQ(iks.status, 0);
  ASSERT_EQ(iks.lines.size(), 10u);
  EXPECT_EQ(iks.lines.front(), "S lf.(S(lx.f)(lx.x))");
  EXPECT_TRUE(EndsWith(iks.lines.back(), "S(S(KS)(S(KK)I))(KI)"));

  CheckRun ibcs = Check({"ibcs", "lxyz.yxz"});
  EXPECT_EQ(ibcs.status, 0);
  ASSERT_EQ(ibcs.lines.size(), 11u);
  EXPECT_EQ(ibcs.lines.back(), "I C(BC(B(BB)(B(CI)I)))I");

  EXPECT_EQ(Check({"iks", "SKK"}).lines.size(), 0u);
}

TEST(CheckCommand, ParseWritesTheTermBack) {
  EXPECT_EQ(Check({"parse", "lxy.yx"}).lines, std::vector<std::string>{"lx.(ly.(yx))"});
  EXPECT_EQ(Check({"parse", "S K  K"}).lines, std::vector<std::string>{"SKK"});
  EXPECT_EQ(Check({"parse", "АБв"}).lines, std::vector<std::string>{"АБв"});
  CheckRun empty = Check({"parse", "()"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.lines, std::vector<std::string>{""});
}

struct ErrorCall {
  std::vector<std::string_view> args;
  std::string_view err;
};

class CheckErrors : public ::testing::TestWithParam<ErrorCall> {};

TEST_P(CheckErrors, ReportTheMessageAndPosition) {
  CheckRun r = Check(GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CheckErrors,
    ::testing::Values(
        ErrorCall{{"parse", "(SK"}, "error 14: To many left parenthesis\nat position 3\n"},
        ErrorCall{{"--lang", "ru", "parse", "(SK"}, "error 14: Лишняя откpывающая скобка\nat position 3\n"},
        ErrorCall{{"parse", "S;K"}, "error 3: Invalid symbol ;\nat position 2\n"},
        ErrorCall{{"parse", "S€K"}, "error 3: Invalid symbol €\nat position 2\n"},
        ErrorCall{{"parse", "SЁ"}, "error 3: Invalid symbol Ё\nat position 2\n"},
        ErrorCall{{"parse", ""}, "error 3: Invalid symbol\nat position 1\n"},
        ErrorCall{{"parse", "lx."}, "error 5: Invalid term lx.\nat position 3\n"},
        ErrorCall{{"iks", "x€(lx."}, "error 3: Invalid symbol €\nat position 2\n"},
        ErrorCall{{"parse", "SK)"}, "error 12: Not right parenthesis\nat position 2\n"},
        ErrorCall{{"reduce", "--define", "K ab = b", "Kab"},
                  "error 7: Duplicate combinator name K ab = a\nat position 8\n"},
        ErrorCall{{"reduce", "--define", "G x =", "Gx"}, "error 5: Invalid term\nat position 3\n"},
        ErrorCall{{"reduce", "--define", "G x y", "Gx"}, "error 13: Failor expression Gxy\nat position 3\n"},
        ErrorCall{{"reduce", "--define", "Gx = (x", "Gx"}, "error 14: To many left parenthesis\nat position 5\n"},
        ErrorCall{{"reduce", "--define", "Gx=x", "--define", "G y = y", "Gx"},
                  "error 7: Duplicate combinator name G a = a\nat position 7\n"},
        ErrorCall{{"parse", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
                  "error 2: Position beyond string range\nat position 80\n"}));

TEST(CheckCommand, DefinitionsComeBeforeTheTerm) {
  CheckRun r = Check({"reduce", "--define", "G xyz = x(yz)", "--define", "H x = xx", "G(Hz)ab"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"G Hz(ab)", "H zz(ab)"}));
}

TEST(CheckCommand, StoreRunningOutEndsTheRunAfterItsLines) {
  CheckRun r = Check({"reduce", "WWW"});  // two nodes a step, 995 free
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 497u);
  EXPECT_EQ(r.lines.back(), "W WWW");
  EXPECT_EQ(r.err, "error 1: Stack Overflow\nat position 3\n");
}

TEST(CheckCommand, LineTooLongForTheWriterIsPrintedCutAndReported) {
  std::string term;
  for (char v : std::string_view("abcdefghijkmnopqrstu")) term += std::string("l") + v + ".";
  term += "x";
  CheckRun r = Check({"parse", term});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].size(), 81u);
  EXPECT_EQ(r.lines[0].substr(0, 12), "la.(lb.(lc.(");
  EXPECT_EQ(r.err, "error 2: Position beyond string range\nat position 81\n");
}

TEST(CheckCommand, HugeArgumentsAreRefusedNotOverflowed) {
  std::string deep(100000, '(');
  CheckRun r = Check({"parse", deep});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error 2: Position beyond string range\nat position 80\n");
  std::string blanks = "G x = " + std::string(200, ' ') + "x";
  EXPECT_EQ(Check({"reduce", "--define", blanks, "Gy"}).lines, std::vector<std::string>{"G y"});
}

TEST(CheckCommand, WrongCallsPrintTheUsage) {
  const std::vector<std::vector<std::string_view>> wrong = {
      {},
      {"parse"},
      {"parse", "a", "b"},
      {"frobnicate", "x"},
      {"iks", "--define", "G x = x", "x"},
      {"--lang", "de", "parse", "x"},
      {"--lang"},
      {"reduce", "--define"},
      {"--verbose", "parse", "x"}};
  for (const auto& args : wrong) {
    CheckRun r = Check(args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.err.rfind("usage: cltutor-check", 0), 0u);
  }
  CheckRun help = Check({"--help"});
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0].rfind("usage: cltutor-check", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Check({"parse", "--", "x"}).lines, std::vector<std::string>{"x"});
}

// The built executable, run through the shell.
CheckRun RunBinary(const std::string& arguments) {
  CheckRun run;
  std::string command = std::string(CLTUTOR_BINARY_DIR) + "/cltutor-check " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string text;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) text += chunk;
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

TEST(CheckBinary, RunsFromTheCommandLine) {
  CheckRun r = RunBinary("reduce 'S(KS)Kxyz'");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines.back(), "K x(yz)");

  CheckRun e = RunBinary("--lang ru parse '(SK'");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.lines, (std::vector<std::string>{"error 14: Лишняя откpывающая скобка", "at position 3"}));

  EXPECT_EQ(RunBinary("parse").status, 2);
}

}  // namespace
}  // namespace cltutor
