/*
 * Drives the cltutor-check command with whole argument lists and compares its exit status and
 * output with exact texts. Check, from check_run.h, calls the command inside the test process and
 * splits standard output into lines; the tables of parameters each feed one test body through it.
 * Across the tests status 0 means done or right, 1 a text or an answer turned down, and 2 a call
 * that is not formed properly. The last test starts the built executable through a shell instead,
 * and two others read files of the source tree, so both directory macros must be defined.
 */
#include "check/check_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_run.h"

namespace cltutor {
namespace {

using testing::Check;
using testing::CheckRun;

// The length is compared first because the sizes are unsigned: with a tail longer than the text
// the subtraction would wrap round and substr would throw.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

TEST(CheckCommand, ReducePrintsEveryStep) {
  CheckRun r = Check({"reduce", "S(KS)Kxyz"});
  EXPECT_EQ(r.status, 0);
  // A line holds the rule applied and then the whole term it leaves. In the first, S turns S(KS)Kx
  // into KSx(Kx) and yz follows untouched; K then makes KSx into S, and so on to x(yz).
  EXPECT_EQ(r.lines, (std::vector<std::string>{"S KSx(Kx)yz", "K S(Kx)yz", "S Kxz(yz)", "K x(yz)",
                                                "normal form x(yz)"}));
  EXPECT_EQ(r.err, "");
}

TEST(CheckCommand, AbstractionOverBothBases) {
  CheckRun iks = Check({"iks", "lfx.fx"});
  EXPECT_EQ(iks.status, 0);
  // Ten steps and the result line. The inner lambda goes first, so lf. still stands around the
  // first line; the tenth step, at index 9, already shows the term that the result line repeats.
  ASSERT_EQ(iks.lines.size(), 11u);
  EXPECT_EQ(iks.lines.front(), "S lf.(S(lx.f)(lx.x))");
  EXPECT_TRUE(EndsWith(iks.lines[9], "S(S(KS)(S(KK)I))(KI)"));
  EXPECT_EQ(iks.lines.back(), "result S(S(KS)(S(KK)I))(KI)");

  CheckRun ibcs = Check({"ibcs", "lxyz.yxz"});
  EXPECT_EQ(ibcs.status, 0);
  ASSERT_EQ(ibcs.lines.size(), 12u);
  EXPECT_EQ(ibcs.lines[10], "I C(BC(B(BB)(B(CI)I)))I");
  EXPECT_EQ(ibcs.lines.back(), "result C(BC(B(BB)(B(CI)I)))I");
}

struct FinalLine {
  std::vector<std::string_view> args;
  // Steps expected before the closing line; the test adds one for that line. This holds only for
  // terms short enough to share a line with their rule, since a longer one takes two lines.
  std::size_t steps;
  std::string_view last;
};

class CheckFinalLine : public ::testing::TestWithParam<FinalLine> {};

// Every run of steps ends with the term it reached, also when there was no step to make.
TEST_P(CheckFinalLine, NamesTheTermTheStepsEndWith) {
  CheckRun r = Check(GetParam().args);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // An assertion that ends the test, because back() on an empty vector is undefined. "Kab" makes
  // one step and so gives two lines; "xyz" makes none and gives one.
  ASSERT_EQ(r.lines.size(), GetParam().steps + 1);
  EXPECT_EQ(r.lines.back(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, CheckFinalLine,
    ::testing::Values(FinalLine{{"reduce", "xyz"}, 0, "normal form xyz"},
                      FinalLine{{"reduce", "Kab"}, 1, "normal form a"},
                      FinalLine{{"reduce", "x(Iy)(Kz)"}, 1, "normal form xy(Kz)"},
                      FinalLine{{"reduce", "()"}, 0, "normal form "},
                      FinalLine{{"iks", "x"}, 0, "result x"},
                      FinalLine{{"iks", "SKK"}, 0, "result SKK"},
                      FinalLine{{"iks", "lx.x"}, 1, "result I"},
                      FinalLine{{"ibcs", "lx.y"}, 1, "result Ky"}));

TEST(CheckCommand, ParseWritesTheTermBack) {
  // The writer gives a lambda one variable and brackets a body of more than one letter, so lxy.yx
  // comes back as two nested lambdas.
  EXPECT_EQ(Check({"parse", "lxy.yx"}).lines, std::vector<std::string>{"lx.(ly.(yx))"});
  EXPECT_EQ(Check({"parse", "S K  K"}).lines, std::vector<std::string>{"SKK"});
  EXPECT_EQ(Check({"parse", "АБв"}).lines, std::vector<std::string>{"АБв"});
  // A pair of parentheses with nothing inside is a term and prints as an empty line, whereas an
  // empty argument is an error, as the table of errors below shows.
  CheckRun empty = Check({"parse", "()"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.lines, std::vector<std::string>{""});
}

// Texts of 80 characters, the longest read: one "(" left open, and a lambda
// whose body is missing at the end.
const std::string kOpenEightyText = "(" + std::string(79, 'x');
// A view owns no characters, so the string has to be defined above it and last as long as the
// parameters that refer to it. A view of a temporary string would dangle by the time the test
// runs.
const std::string_view kOpenEighty = kOpenEightyText;
const std::string kEmptyBodyEightyText = std::string(77, 'x') + "lx.";
const std::string_view kEmptyBodyEighty = kEmptyBodyEightyText;

// The arguments are views and must point at literals or at the constants above; the expected text
// is a string of its own because some entries are put together from pieces.
struct ErrorCall {
  std::vector<std::string_view> args;
  std::string err;
};

class CheckErrors : public ::testing::TestWithParam<ErrorCall> {};

TEST_P(CheckErrors, ReportTheMessageAndPosition) {
  CheckRun r = Check(GetParam().args);
  EXPECT_EQ(r.status, 1);
  // The whole stream is compared byte for byte, spelling and last newline included, so a message
  // changed in the program must be changed here too. The caret need not agree with the number: for
  // "((" the position is 1, but the caret follows two blanks, just after the text. In definitions
  // the text is shown without its blanks, and the caret counts in that form.
  EXPECT_EQ(r.err, GetParam().err);
}

// The message, the position, then the text with a caret under the character at fault.
INSTANTIATE_TEST_SUITE_P(
    Calls, CheckErrors,
    ::testing::Values(
        ErrorCall{{"parse", "(SK"}, "error 14: To many left parenthesis\nat position 3\n(SK\n   ^\n"},
        ErrorCall{{"--lang", "ru", "parse", "(SK"},
                  "error 14: Лишняя откpывающая скобка\nat position 3\n(SK\n   ^\n"},
        ErrorCall{{"parse", "(S@K"}, "error 3: Invalid symbol @\nat position 3\n(S@K\n  ^\n"},
        ErrorCall{{"parse", "S@K"}, "error 3: Invalid symbol @\nat position 2\nS@K\n ^\n"},
        ErrorCall{{"judge", "reduce", "Kxy", "x@(((("}, "error 3: Invalid symbol @\nat position 2\nx@((((\n ^\n"},
        ErrorCall{{"parse", "(("}, "error 14: To many left parenthesis\nat position 1\n((\n  ^\n"},
        ErrorCall{{"parse", "x("}, "error 14: To many left parenthesis\nat position 1\nx(\n  ^\n"},
        ErrorCall{{"parse", "((  "}, "error 14: To many left parenthesis\nat position 3\n((  \n    ^\n"},
        ErrorCall{{"parse", "S;K"}, "error 3: Invalid symbol ;\nat position 2\nS;K\n ^\n"},
        ErrorCall{{"parse", "S€K"}, "error 3: Invalid symbol €\nat position 2\nS€K\n ^\n"},
        ErrorCall{{"parse", "SЁ"}, "error 3: Invalid symbol Ё\nat position 2\nSЁ\n ^\n"},
        ErrorCall{{"parse", ""}, "error 3: Invalid symbol\nat position 1\n\n^\n"},
        ErrorCall{{"parse", " "}, "error 3: Invalid symbol\nat position 1\n\n^\n"},
        ErrorCall{{"reduce", "   "}, "error 3: Invalid symbol\nat position 1\n\n^\n"},
        ErrorCall{{"parse", "l.x"}, "error 4: None argument place found\nat position 2\nl.x\n ^\n"},
        ErrorCall{{"parse", "lx."}, "error 5: Invalid term lx.\nat position 3\nlx.\n   ^\n"},
        ErrorCall{{"parse", "(lx.)"}, "error 5: Invalid term (lx.)\nat position 4\n(lx.)\n    ^\n"},
        ErrorCall{{"parse", "lx"}, "error 11: No argument place found\nat position 2\nlx\n  ^\n"},
        ErrorCall{{"parse", "lx@"}, "error 3: Invalid symbol @\nat position 3\nlx@\n  ^\n"},
        ErrorCall{{"iks", "x€(lx."}, "error 3: Invalid symbol €\nat position 2\nx€(lx.\n ^\n"},
        ErrorCall{{"parse", "SK)"}, "error 12: Not right parenthesis\nat position 2\nSK)\n  ^\n"},
        ErrorCall{{"reduce", "--define", "K ab = b", "Kab"},
                  "error 7: Duplicate combinator name K ab = a\nat position 8\nKab=b\n^\n"},
        ErrorCall{{"reduce", "--define", "G x =", "Gx"}, "error 5: Invalid term\nat position 3\nGx=\n   ^\n"},
        ErrorCall{{"reduce", "--define", "Gx = x@y", "Gx"}, "error 3: Invalid symbol @\nat position 5\nGx=x@y\n    ^\n"},
        ErrorCall{{"reduce", "--define", "(x) = x", "x"},
                  "error 6: Combinator name missing\nat position 1\n(x)=x\n^\n"},
        ErrorCall{{"reduce", "--define", "Gabcdefghijk = a", "x"},
                  "error 8: Too many argument places\nat position 12\nGabcdefghijk=a\n           ^\n"},
        ErrorCall{{"reduce", "--define", "G xx = x", "x"},
                  "error 9: Duplicate argument name x\nat position 3\nGxx=x\n  ^\n"},
        ErrorCall{{"reduce", "--define", "G(x) = x", "x"},
                  "error 10: Invalid argument name (\nat position 2\nG(x)=x\n ^\n"},
        ErrorCall{{"reduce", "--define", "G = x", "x"}, "error 11: No argument place found\nat position 2\nG=x\n ^\n"},
        ErrorCall{{"reduce", "--define", "G x y", "Gx"},
                  "error 13: Failor expression Gxy\nat position 3\nGxy\n   ^\n"},
        ErrorCall{{"reduce", "--define", "Gx = (x", "Gx"},
                  "error 14: To many left parenthesis\nat position 5\nGx=(x\n     ^\n"},
        ErrorCall{{"reduce", "--define", "Gx=x", "--define", "G y = y", "Gx"},
                  "error 7: Duplicate combinator name G a = a\nat position 7\nGy=y\n^\n"},
        ErrorCall{{"parse", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy"},
                  "error 2: Position beyond string range\nat position 80\n" + std::string(79, 'x') + ">\n" +
                      std::string(79, ' ') + "^\n" +
                      "The text is longer than the 80 characters the tutor reads in one line.\n"},
        // Within the line: a caret just after a text of 80 characters stands
        // under the cut mark; a whole text as the parameter is cut with it.
        ErrorCall{{"parse", kOpenEighty}, "error 14: To many left parenthesis\nat position 80\n" +
                                               std::string(kOpenEighty.substr(0, 79)) + ">\n" +
                                               std::string(79, ' ') + "^\n"},
        ErrorCall{{"parse", kEmptyBodyEighty}, "error 5: Invalid term " + std::string(kEmptyBodyEighty.substr(0, 57)) +
                                                   ">\nat position 80\n" + std::string(kEmptyBodyEighty.substr(0, 79)) +
                                                   ">\n" + std::string(79, ' ') + "^\n"}));

TEST(CheckCommand, DefinitionsComeBeforeTheTerm) {
  // Both options add a rule for the same run. G takes Hz, a and b and leaves Hz(ab); H then
  // doubles z to give zz(ab), which no rule can change.
  CheckRun r = Check({"reduce", "--define", "G xyz = x(yz)", "--define", "H x = xx", "G(Hz)ab"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"G Hz(ab)", "H zz(ab)", "normal form zz(ab)"}));
}

// Each W step takes two nodes and leaves two unused: the run gives them back
// and goes on to the step limit, however long the store would last.
TEST(CheckCommand, CycleWithoutGrowthRunsToTheStepLimit) {
  CheckRun cycle = Check({"reduce", "WI(WI)"});
  EXPECT_EQ(cycle.status, 0);
  EXPECT_EQ(cycle.err, "");
  ASSERT_EQ(cycle.lines.size(), 1002u);
  EXPECT_EQ(cycle.lines[0], "W I(WI)(WI)");
  EXPECT_EQ(cycle.lines[1], "I WI(WI)");
  EXPECT_EQ(cycle.lines[999], "I WI(WI)");
  EXPECT_EQ(cycle.lines[1000], "result WI(WI)");
  EXPECT_EQ(cycle.lines[1001], "1000 steps reached no normal form.");

  // Here a step gives back the very term it started from, and the run still goes on to the limit:
  // a repeated term does not end it.
  CheckRun same = Check({"reduce", "WWW"});
  EXPECT_EQ(same.status, 0);
  ASSERT_EQ(same.lines.size(), 1002u);
  EXPECT_EQ(same.lines[999], "W WWW");
  EXPECT_EQ(same.lines.back(), "1000 steps reached no normal form.");
}

TEST(CheckCommand, LineTooLongForTheWriterIsPrintedCutAndReported) {
  std::string term;
  // The letter l is left out because it begins a lambda. Twenty lambdas of three characters and
  // the x make 61, short enough to be read; written back with brackets, nineteen take five
  // characters and the innermost four, 99 in all, which is too long for the line.
  for (char v : std::string_view("abcdefghijkmnopqrstu")) term += std::string("l") + v + ".";
  term += "x";
  CheckRun r = Check({"parse", term});
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].size(), 80u);  // the tutor's line
  EXPECT_EQ(r.lines[0].substr(0, 12), "la.(lb.(lc.(");
  EXPECT_EQ(r.err,
            "error 2: Position beyond string range\nat position 80\n"
            "The term has outgrown the 80-character line of the tutor: the line above is cut\n"
            "  there, and the run stops.\n");
}

// A rule and a term of 80 characters in all share their line, whatever bytes
// the term's letters take in UTF-8; one more and the rule stands alone.
TEST(CheckCommand, ARuleStandsBesideItsTermWhenTheLineHoldsBoth) {
  // Each letter takes two bytes, so a limit counted in bytes would be passed at about half this
  // length. "I " and 78 letters make exactly 80 characters. The words "normal form" are longer
  // than the rule, so they stand alone in both runs.
  std::string letters;
  for (int i = 0; i < 78; ++i) letters += "ж";
  CheckRun r = Check({"reduce", "I" + letters});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"I " + letters, "normal form", letters}));
  r = Check({"reduce", "I" + letters + "ж"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"I", letters + "ж", "normal form", letters + "ж"}));
}

TEST(CheckCommand, StepThatOutgrowsTheLineEndsTheRunWithTheReason) {
  CheckRun r = Check({"reduce", "SII(SII)"});
  EXPECT_EQ(r.status, 1);
  ASSERT_FALSE(r.lines.empty());
  // The rule does not fit beside the 80 characters written: it stands alone
  // above them, and the term's line reads back.
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines.back().size(), 80u);
  EXPECT_EQ(r.lines[r.lines.size() - 2].size(), 1u);
  EXPECT_TRUE(EndsWith(r.err, "at position 80\nThe term has outgrown the 80-character line of the tutor: the "
                              "line above is cut\n  there, and the run stops.\n"))
      << r.err;
}

TEST(CheckCommand, HugeArgumentsAreRefusedNotOverflowed) {
  // The length is checked before the parentheses are matched: the report is error 2, not error 14
  // for the one left open.
  std::string deep(100000, '(');
  CheckRun r = Check({"parse", deep});
  EXPECT_EQ(r.status, 1);
  // The text is shown as far as the line goes, its cut mark under the caret.
  EXPECT_EQ(r.err, "error 2: Position beyond string range\nat position 80\n" + std::string(79, '(') + ">\n" +
                       std::string(79, ' ') + "^\n" +
                       "The text is longer than the 80 characters the tutor reads in one line.\n");
  // Blanks do not count towards the limit. The definition has 207 characters as typed but only the
  // four of "Gx=x" without blanks, and is accepted.
  std::string blanks = "G x = " + std::string(200, ' ') + "x";
  EXPECT_EQ(Check({"reduce", "--define", blanks, "Gy"}).lines, (std::vector<std::string>{"G y", "normal form y"}));
}

// The arguments leave out the command itself, which the test puts in front. A right answer prints
// one line; a wrong one prints the kind of mistake and then a hint for the learner.
struct JudgeCall {
  std::vector<std::string_view> args;
  int status;
  std::vector<std::string> lines;
};

class CheckJudge : public ::testing::TestWithParam<JudgeCall> {};

TEST_P(CheckJudge, SaysRightOrNamesTheMistake) {
  // With the command in front, an entry that begins with --lang becomes "judge --lang ru reduce
  // ...", so this table also covers the option after the command, where the table of errors has it
  // before.
  std::vector<std::string_view> args = {"judge"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  CheckRun r = Check(args);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.lines, GetParam().lines);
  // A wrong answer is a verdict and belongs on standard output; only a text that cannot be read
  // writes to the error stream.
  EXPECT_EQ(r.err, "");
}

// The kind names the most telling mistake found. For Sxyz the step gives xz(yz), so xzyz lacks
// only parentheses, while xzy is what C would give. In K(Ix)y the outer K goes first, so Kxy
// reduced the wrong redex. An answer that fits no known mistake is "unknown". In the lookalike
// entry the answer begins with a Cyrillic letter that looks like the Latin x: retyping it in Latin
// turns the entry into a right answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckJudge,
    ::testing::Values(
        JudgeCall{{"reduce", "Sxyz", "xz(yz)"}, 0, {"right"}},
        JudgeCall{{"reduce", "xy", "xy"}, 0, {"right"}},
        JudgeCall{{"reduce", "Sxyz", "Sxyz"}, 1, {"wrong: no-step", "No step made: that is the task"}},
        JudgeCall{{"reduce", "Sxyz", "xzyz"}, 1, {"wrong: parentheses", "Put yz in parentheses"}},
        JudgeCall{{"--lang", "ru", "reduce", "Sxyz", "хz(yz)"}, 1,
                  {"wrong: lookalike", "Русская х вместо латинской x"}},
        JudgeCall{{"reduce", "S(KS)Kxyz", "x(yz)"}, 1,
                  {"wrong: several-steps", "Already the normal form: 4 steps"}},
        JudgeCall{{"reduce", "K(Ix)y", "Kxy"}, 1, {"wrong: other-redex", "First the redex K(Ix)y"}},
        JudgeCall{{"reduce", "Sxyz", "xzy"}, 1, {"wrong: wrong-rule", "That is the rule of C, not of S"}},
        JudgeCall{{"reduce", "--define", "D x = xx", "D(Kab)", "aa"}, 1,
                  {"wrong: several-steps", "Already the normal form: 2 steps"}},
        JudgeCall{{"reduce", "Kxy", "z"}, 1, {"wrong: not-equal", "That changes the normal form"}},
        JudgeCall{{"reduce", "S(KS)Kxyz", "Ix(yz)"}, 1, {"wrong: unknown", "That is not the next step"}},
        JudgeCall{{"iks", "lx.fx", "S(lx.f)(lx.x)"}, 0, {"right"}},
        JudgeCall{{"iks", "S(lf.f)(lf.x)", "SI(lf.x)"}, 1, {"wrong: other-lambda", "First the lambda lf.x"}},
        JudgeCall{{"ibcs", "lx.fx", "f"}, 1, {"wrong: eta", "No eta rule: lx.Px gives BPI"}},
        JudgeCall{{"ibcs", "lx.xy", "Bx(lx.y)"}, 1, {"wrong: wrong-rule", "C, not B: x only in the left part"}},
        // A lambda's variable made free, or a free letter made a lambda's variable, is another term.
        JudgeCall{{"ibcs", "lva.x", "lv.Kx"}, 0, {"right"}},
        JudgeCall{{"ibcs", "lva.x", "v(Kx)"}, 1, {"wrong: unknown", "That is not the next step"}},
        JudgeCall{{"iks", "lx.f(ly.y)", "S(Kf)(lx.yy)"}, 1, {"wrong: unknown", "That is not the next step"}},
        // The lines iks prints read back: a lambda applied to something is bracketed.
        JudgeCall{{"iks", "lv.K((lbw.b)S)", "lv.(K((lb.(Kb))S))"}, 0, {"right"}},
        JudgeCall{{"iks", "lv.(K((lb.(Kb))S))", "lv.(K(S(lb.K)(lb.b)S))"}, 0, {"right"}},
        JudgeCall{{"parens", "SK(KS)a", "((SK)(KS))a"}, 0, {"right"}},
        // The task typed again, as in the tutor.
        JudgeCall{{"parens", "SK(KS)a", "SK(KS)a"}, 1, {"wrong: no-step", "The same string"}},
        JudgeCall{{"--lang", "ru", "parens", "SK(KS)a", "S K (KS) a"}, 1, {"wrong: no-step", "Повтоp исходной стpоки"}},
        JudgeCall{{"reduce", "Wxy", "xxy"}, 1, {"wrong: wrong-rule", "Rule of W: x twice, in place of y"}},
        JudgeCall{{"reduce", "Kxyz", "x"}, 1, {"wrong: not-equal", "K takes 2 arguments: keep z"}},
        JudgeCall{{"iks", "lx.fx", "S(lx.f)x"}, 1, {"wrong: lost-lambda", "Write lx. before the 2nd part of S"}},
        JudgeCall{{"iks", "lx.y", "y"}, 1, {"wrong: k-rule-missed", "No x in the body: it gives Ky"}},
        JudgeCall{{"iks", "lx.Ix", "lx.x"}, 1, {"wrong: reduced", "Do not reduce here: keep Ix"}},
        JudgeCall{{"ibcs", "lx.xf", "B(lx.x)f"}, 1, {"wrong: wrong-rule", "C, not B: x only in the left part"}},
        JudgeCall{{"reduce", "S(KS)Kxyz", "Bxyz"}, 1, {"wrong: behaves-like", "S(KS)K acts as B: a step applies S"}},
        JudgeCall{{"iks", "lx.fx", "S(ly.f)(ly.y)"}, 1, {"wrong: renamed", "Keep x: do not rename it to y"}},
        JudgeCall{{"parens", "SK(KS)a", "S(K(KS))a"}, 1,
                  {"wrong: parentheses", "No parentheses around K(KS)"}},
        JudgeCall{{"parens", "SK(KS)a", "SK(KS)b"}, 1, {"wrong: unknown", "The letters differ from the task"}}));

// A text that does not read gets the usual report, the caret under the fault.
TEST(CheckCommand, JudgeReportsATextThatDoesNotRead) {
  CheckRun answer = Check({"judge", "reduce", "Sxyz", "xz(yz"});
  EXPECT_EQ(answer.status, 1);
  // No verdict is printed for an unreadable answer. Status 1 is shared with a wrong answer, so a
  // caller tells the two apart by the output.
  EXPECT_TRUE(answer.lines.empty());
  EXPECT_EQ(answer.err, "error 14: To many left parenthesis\nat position 5\nxz(yz\n     ^\n");
  // The task is read by the same rules as the answer, and its fault is reported in the same form.
  CheckRun term = Check({"judge", "iks", "S;", "x"});
  EXPECT_EQ(term.status, 1);
  EXPECT_EQ(term.err, "error 3: Invalid symbol ;\nat position 2\nS;\n ^\n");
}

struct WrongCall {
  std::vector<std::string_view> args;
  // The reason as one unbroken line, without the program's name, which the test adds.
  std::string_view reason;
};

class CheckWrongCalls : public ::testing::TestWithParam<WrongCall> {};

TEST_P(CheckWrongCalls, NameTheReasonThenTheUsage) {
  CheckRun r = Check(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.lines.empty());
  // Keeps what stands before the usage. A long reason is wrapped at 80 characters with its further
  // lines indented by two blanks, so Unwrapped joins them before the comparison; the table need
  // not know where the breaks fall.
  std::istringstream err(r.err.substr(0, r.err.find("\nusage: ")));
  std::vector<std::string> reason;
  for (std::string line; std::getline(err, line);) reason.push_back(line);
  EXPECT_EQ(testing::Unwrapped(reason),
            std::vector<std::string>{"cltutor-check: " + std::string(GetParam().reason)});
  // The newline in front shows that the usage begins a line of its own, after the reason.
  EXPECT_NE(r.err.find("\nusage: cltutor-check [--lang en|ru] parse TERM\n"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CheckWrongCalls,
    ::testing::Values(
        WrongCall{{}, "no command given: parse, reduce, iks, ibcs, judge or exercises"},
        WrongCall{{"parse"}, "parse needs a TERM"},
        WrongCall{{"parse", "a", "b"}, "parse takes one TERM; \"b\" is one too many (quote a term that holds blanks)"},
        WrongCall{{"frobnicate", "x"}, "unknown command \"frobnicate\": parse, reduce, iks, ibcs, judge or exercises"},
        WrongCall{{"exercises"}, "exercises needs a FILE"},
        WrongCall{{"exercises", "a.txt", "b.txt"},
                  "exercises takes one FILE; \"b.txt\" is one too many (quote a name that holds blanks)"},
        WrongCall{{"iks", "--define", "G x = x", "x"}, "--define goes with reduce and judge only"},
        WrongCall{{"--lang", "de", "parse", "x"}, "--lang takes en or ru, not \"de\""},
        WrongCall{{"--lang"}, "--lang needs a language: en or ru"},
        WrongCall{{"reduce", "--define"}, "--define needs a definition, such as \"G xyz = x(yz)\""},
        WrongCall{{"--verbose", "parse", "x"}, "unknown option --verbose"},
        WrongCall{{"judge", "reduce", "x"}, "judge needs a KIND, a TERM and an ANSWER"},
        WrongCall{{"judge", "lambda", "x", "x"}, "judge takes the KIND reduce, iks, ibcs or parens, not \"lambda\""},
        WrongCall{{"judge", "iks", "x", "x", "y"},
                  "judge takes KIND TERM ANSWER; \"y\" is one too many (quote a term that holds blanks)"}));

TEST(CheckCommand, HelpGoesToStandardOutput) {
  CheckRun help = Check({"--help"});
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  // Searching backwards from index 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(help.lines[0].rfind("usage: cltutor-check", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Check({"parse", "--", "x"}).lines, std::vector<std::string>{"x"});
}

// The version in the project line of the build description.
std::string ProjectVersion() {
  // The macro must expand to a string literal, since it is joined to the file name by standing
  // next to it.
  std::ifstream in(CLTUTOR_SOURCE_DIR "/CMakeLists.txt");
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function. A file that does not open gives an empty text, and so an empty version.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The match refers to positions in the text above, so the text must outlive it; str() copies the
  // version out before both are gone.
  std::smatch found;
  return std::regex_search(text, found, std::regex(R"(project\(cltutor VERSION ([0-9.]+))")) ? found[1].str() : "";
}

TEST(CheckCommand, TheVersionAndTheHelpUnderTheirShortNamesToo) {
  // Without this check a version that was not found would be compared as an empty string, and the
  // failure would point at the command, not at the build description.
  ASSERT_NE(ProjectVersion(), "");
  for (std::string_view option : {"--version", "-V"}) {
    CheckRun version = Check({option});
    EXPECT_EQ(version.status, 0) << option;
    EXPECT_EQ(version.lines, std::vector<std::string>{"cltutor-check " + ProjectVersion()}) << option;
    EXPECT_EQ(version.err, "") << option;
  }
  EXPECT_EQ(Check({"-h"}).lines, Check({"--help"}).lines);
  const std::vector<std::string> help = Check({"--help"}).lines;
  EXPECT_NE(std::find(help.begin(), help.end(), "       cltutor-check -h | --help | -V | --version"), help.end());
  // After "--" they are terms, and no term starts with a dash.
  EXPECT_EQ(Check({"parse", "--", "-V"}).status, 1);
}

// Every command of the usage has its entry among the manual page's commands.
TEST(CheckCommand, ManualPageDocumentsEveryCommandOfTheUsage) {
  std::ifstream file(std::string(CLTUTOR_SOURCE_DIR) + "/man/cltutor-check.1");
  std::stringstream text;
  text << file.rdbuf();
  const std::string page = text.str();
  const std::size_t commands = page.find(".SH COMMANDS\n");
  ASSERT_NE(commands, std::string::npos);
  // Limits the search to the commands' part of the page, so that an entry elsewhere cannot stand
  // in for a missing one.
  const std::string section = page.substr(commands, page.find(".SH OPTIONS") - commands);
  std::size_t listed = 0;
  for (const std::string& line : Check({"--help"}).lines) {
    // The first "] " closes the language option, and the word after it is the command: "[--lang
    // en|ru] parse TERM" gives "parse". Usage lines without that option are skipped.
    const std::size_t at = line.find("] ");
    if (line.find("cltutor-check [--lang") == std::string::npos || at == std::string::npos) continue;
    const std::string command = line.substr(at + 2, line.find(' ', at + 2) - at - 2);
    ++listed;
    EXPECT_NE(section.find(".TP\n.B " + command + "\n"), std::string::npos) << command;
  }
  // Guards the loop itself: if the layout of the usage changed and no line matched, the loop would
  // check nothing and pass.
  EXPECT_GE(listed, 5u);
}

// The built executable, run through the shell.
CheckRun RunBinary(const std::string& arguments) {
  CheckRun run;
  std::string command = std::string(CLTUTOR_BINARY_DIR) + "/cltutor-check " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  // The status is still -1 here, as it is for a process that did not exit by itself, and no
  // expected status matches it.
  if (pipe == nullptr) return run;
  std::string text;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) text += chunk;
  // pclose gives a wait status, not the exit code; the code has to be taken out of it, and is
  // valid only after a normal exit.
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

TEST(CheckBinary, RunsFromTheCommandLine) {
  CheckRun r = RunBinary("reduce 'S(KS)Kxyz'");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.lines.back(), "normal form x(yz)");

  CheckRun e = RunBinary("--lang ru parse '(SK'");
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.lines,
            (std::vector<std::string>{"error 14: Лишняя откpывающая скобка", "at position 3", "(SK", "   ^"}));

  CheckRun wrong = RunBinary("parse");
  EXPECT_EQ(wrong.status, 2);
  ASSERT_FALSE(wrong.lines.empty());
  // Only the first line is compared, as the usage follows it in the same pipe.
  EXPECT_EQ(wrong.lines[0], "cltutor-check: parse needs a TERM");
}

}  // namespace
}  // namespace cltutor
