// The terms study (topics 2 to 4) in the whole program on the scripted
// console: the list and its pointer, the three modes, the scoring and the
// grade at the end.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/study_exercises.h"
#include "support/study_topics.h"
#include "support/tutor_run.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/terms_study/study_kinds.h"

namespace cltutor {
namespace {

using enum ExerciseMode;

using testing::StudyDriverOf;
using testing::PickMode;
using testing::PickTopic;
using testing::RowOfDriver;
using testing::FileBytes;
using testing::StudyCase;
using testing::WriteFileBytes;

constexpr std::uint8_t kWhiteOnGrey = 0x7F, kMagentaOnGrey = 0x75, kWhiteOnMagenta = 0x5F,
                       kLightGreenOnBlue = 0x1A;

std::string Repeat(std::string_view keys, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += keys;
  return out;
}

// Keys from the first introduction page to the list of study kind `kind`
// in `mode`, in English with the name Ann.
std::string ToList(std::uint16_t kind, ExerciseMode mode) {
  const TopicDriver driver = StudyDriverOf(kind);
  return "{Enter}{Enter}{Down}{Enter}Ann{Enter}" + PickTopic(driver) +
         PickMode(RowOfDriver(driver), mode);
}

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

// The lines the study writes for an exercise, worked by the engine alone.
std::vector<std::string> StudyLines(std::uint16_t kind, std::string_view exercise) {
  ResetEngine();
  InitCombinators();
  const terms_study::StudyPlan& plan = testing::StudyPlanOf(kind);
  const TermReading reading = plan.exercisesAreLambdas ? ReadLambdaTerm(exercise) : ReadTerm(exercise);
  std::vector<std::string> lines;
  while (plan.step(reading.term).Made()) {
    FixedText<30> text;
    FillText(text, ' ');
    std::uint16_t pos = 0;
    WriteLambdaTerm(reading.term, pos, text);
    lines.emplace_back(text.data(), pos);
  }
  return lines;
}

// Every line typed right, each followed by Enter.
std::string Typed(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) keys += line + "{Enter}";
  return keys;
}

class TermsStudy : public testing::TutorRun {
 protected:
  void Run(std::string_view keys) { RunTutorWith(keys); }
  std::string Seen(std::size_t key, int column, int row, int length) const {
    return SeenAt(key, column, row, length);
  }
  std::uint8_t Attr(std::size_t key, int column, int row) const { return AttrAt(key, column, row); }
  // The visible part of `line` (1-based) of the AnswerWindow of `kind`.
  std::string AnswerLine(std::size_t key, std::uint16_t kind, int line) const {
    const WindowSpec& w = testing::StudyPlanOf(kind).answerWindow;
    const int visible = std::min(30, w.Right - w.Left - 2);
    return Seen(key, w.Left + 2, w.Top + line, visible);
  }
  static std::string Visible(std::uint16_t kind, const std::string& line) {
    const WindowSpec& w = testing::StudyPlanOf(kind).answerWindow;
    std::string padded = line + std::string(30, ' ');
    return padded.substr(0, static_cast<std::size_t>(std::min(30, w.Right - w.Left - 2)));
  }
  // The score in the ScoreWindow (inside from column 8, row 4).
  std::string Score(std::size_t key) const { return Seen(key, 9, 4, 5); }
  // Row `row` (1 or 2) of the RuleWindow's inside, from its column 1.
  std::string Rule(std::size_t key, int row) const { return Seen(key, 44, 17 + row, 26); }
};

// --- Automatic: every exercise writes its lines at once -----------------------

class EveryExercise : public TermsStudy, public ::testing::WithParamInterface<StudyCase> {};

TEST_P(EveryExercise, InAutomaticModeWritesAllItsLinesAtOnce) {
  const StudyCase& c = GetParam();
  const std::vector<std::string> lines = StudyLines(c.kind, c.exercise.text);
  ASSERT_EQ(lines.size(), c.exercise.steps);
  ASSERT_EQ(lines.back(), c.exercise.last);
  const std::string toExercise = ToList(c.kind, Automatic) + Repeat("{Down}", c.position) + "{Enter}";
  Run(toExercise + "x{Esc}{Esc}");

  const std::size_t end = KeyCount(toExercise);  // the key that ends the exercise
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(AnswerLine(end, c.kind, static_cast<int>(i + 1)), Visible(c.kind, lines[i])) << i + 1;
  const WindowSpec& w = testing::StudyPlanOf(c.kind).answerWindow;
  const int below = w.Top + static_cast<int>(lines.size()) + 1;
  if (below < w.Bottom) {
    EXPECT_EQ(AnswerLine(end, c.kind, below - w.Top), Visible(c.kind, ""));
  }
  EXPECT_EQ(Attr(end, w.Left + 2, w.Top + 1), kWhiteOnGrey);
  // The key cleared the AnswerWindow; the list is back with its key help.
  EXPECT_EQ(AnswerLine(end + 1, c.kind, 1), Visible(c.kind, ""));
  EXPECT_EQ(Seen(end + 1, 12, 23, 14), "F1 change mode");
  // No GradeWindow after Automatic: the next key is read on the first page.
  EXPECT_EQ(Seen(end + 2, 30, 7, 19), Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА ")));
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryExercise, ::testing::ValuesIn(testing::AllStudyCases()),
                         [](const auto& param) { return testing::StudyCaseName(param.param); });

TEST_F(TermsStudy, TheLongestExerciseOfEachKindFillsEveryRowOfItsAnswerWindow) {
  struct Longest {
    std::uint16_t kind, position;
    std::string_view last;
  };
  for (const Longest l : {Longest{1, 1, "xzy"}, Longest{2, 4, "S(S(KS)(S(KK)I))(KI)"},
                          Longest{3, 7, "C(BB(BBI))(C(BBI)I)"}}) {
    ScriptedConsole console;
    const std::string toExercise = ToList(l.kind, Automatic) + Repeat("{Down}", l.position) + "{Enter}";
    console.AddKeys(toExercise + "x{Esc}{Esc}");
    RunTutor(console);
    const WindowSpec& w = testing::StudyPlanOf(l.kind).answerWindow;
    const ScreenImage& seen = console.AtKey(KeyCount(toExercise)).screen;
    // The last line sits on the last inside row, right above the bottom frame.
    EXPECT_EQ(FrameText(seen, w.Left + 2, w.Bottom - 1, static_cast<int>(l.last.size()) + 1),
              std::string(l.last) + " ")
        << l.kind;
    EXPECT_EQ(FrameText(seen, w.Left + 2, w.Bottom, 1), "═") << l.kind;
  }
}

// --- The list -------------------------------------------------------------------

TEST_F(TermsStudy, TheListWrapsAtBothEndsAndThePointerFollows) {
  const std::string toList = ToList(1, Automatic);
  Run(toList + "{Up}{Down}{Esc}{Esc}");
  const std::size_t first = KeyCount(toList);
  // Item 0: the list's first row is screen row 10, the pointer beside it.
  EXPECT_EQ(Seen(first, 25, 10, 13), "<───────────┘");
  EXPECT_EQ(Attr(first, 25, 10), kLightGreenOnBlue);
  EXPECT_EQ(Seen(first, 37, 4, 14), "┌────────────║");
  EXPECT_EQ(Seen(first, 37, 9, 1), "│");
  EXPECT_EQ(Attr(first, 8, 10), kMagentaOnGrey);
  // Up on the first item: the last one, on screen row 19.
  const std::size_t last = first + 1;
  EXPECT_EQ(Attr(last, 8, 10), kWhiteOnGrey);
  EXPECT_EQ(Attr(last, 8, 19), kMagentaOnGrey);
  EXPECT_EQ(Seen(last, 8, 19, 15), " B(BS)Bxyzu    ");
  EXPECT_EQ(Seen(last, 25, 10, 12), "            ");  // the upright passes at 37
  EXPECT_EQ(Seen(last, 25, 19, 13), "<───────────┘");
  for (int row = 5; row <= 18; ++row) EXPECT_EQ(Seen(last, 37, row, 1), "│") << row;
  // Down on the last: the first again, the upright down to row 9 only.
  const std::size_t again = last + 1;
  EXPECT_EQ(Attr(again, 8, 10), kMagentaOnGrey);
  EXPECT_EQ(Seen(again, 25, 10, 13), "<───────────┘");
  EXPECT_EQ(Seen(again, 37, 11, 1), " ");
  EXPECT_EQ(Seen(again, 25, 19, 13), "             ");
}

TEST_F(TermsStudy, TheScreenInRussian) {
  const std::string toList = "{Enter}{Enter}{Enter}Ann{Enter}" + PickTopic(IbcsBasisTopic) + "{Enter}";
  Run(toList + "{Esc}{Esc}");
  const std::size_t list = KeyCount(toList);
  // The TitleBar's inside starts at screen column 15; the title at its column 10.
  EXPECT_EQ(Seen(list, 24, 1, 34), Cp866ToUtf8(Cp866(" РЕДУКЦИЯ КОМБИНАТОРНЫХ ВЫРАЖЕНИЙ ")));
  EXPECT_EQ(Seen(list, 51, 3, 14), Cp866ToUtf8(Cp866(" ОКНО РЕШЕНИЙ ")));
  EXPECT_EQ(Seen(list, 11, 23, 13), Cp866ToUtf8(Cp866("F1 изм.pежима")));
  EXPECT_EQ(Seen(list, 7, 10, 12), " lf.fx      ");  // the IBCS list at 6, 9
  EXPECT_EQ(Seen(list, 21, 10, 13), "<───────────┘");
}

TEST_F(TermsStudy, TheScreenInEnglishAndF1InTheListChangesTheMode) {
  LessonState lesson;
  const std::string toList = ToList(2, Automatic);
  console_.AddKeys(toList + "{F1}{Right}{Right}{Enter}{Esc}x{Esc}");
  StartScreen(console_);
  RunLesson(lesson);
  StopScreen();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  const std::size_t list = KeyCount(toList);
  EXPECT_EQ(Seen(list, 30, 1, 23), " TERMS REDUCTION STUDY ");
  // The KeyLine's inside starts at screen column 10; the arrows stand at its
  // columns 22 and 24.
  EXPECT_EQ(Seen(list, 12, 23, 57), "F1 change mode     ↓ ↑ cursor moving     <──┘ make choise");
  EXPECT_EQ(Seen(list, 40, 3, 30), "╔═══════════ ANSWER ══════════");
  // F1: the mode line on the KeyLine's row, the mode in force highlighted.
  EXPECT_EQ(Seen(list + 1, 16, 23, 30), "Automatic       Reduction_step");
  EXPECT_EQ(Attr(list + 1, 16, 23), 0x74);
  // Enter took Do_it_Yourself; the key help is back.
  EXPECT_EQ(Seen(list + 4, 12, 23, 14), "F1 change mode");
  EXPECT_EQ(lesson.Mode, DoItYourself);
  // Leaving in DoItYourself shows the GradeWindow (the "x").
  EXPECT_EQ(Seen(list + 5, 13, 13, 1), "0");
}

// --- DoItYourself ---------------------------------------------------------------

// S(KS)Kxyz steps through KSx(Kx)yz, S(Kx)yz, Kxz(yz), x(yz).
const std::string kToFirstReduction = ToList(1, DoItYourself) + "{Enter}";

TEST_F(TermsStudy, FivePointsAtTheFirstAttemptThreeAtTheSecondMinusThreeAfterTwoFailures) {
  const std::string step1 = kToFirstReduction + "KSx(Kx)yz{Enter}";
  const std::string step2 = step1 + "Sxyz{Enter}" + "S(Kx)yz{Enter}";
  const std::string step3 = step2 + "x{Enter}" + "y{Enter}";
  Run(step3 + "{Esc}{Esc}");

  const std::size_t firstKey = KeyCount(kToFirstReduction);
  // The answer field: white on magenta from column 2 of row 1 (screen 52, 4).
  EXPECT_EQ(Attr(firstKey, 52, 4), kWhiteOnMagenta);
  EXPECT_EQ(Attr(firstKey, 69, 4), kWhiteOnMagenta);
  EXPECT_EQ(Seen(firstKey, 14, 23, 8), "Esc Exit");

  std::size_t k = KeyCount(step1);
  EXPECT_EQ(AnswerLine(k, 1, 1), Visible(1, "KSx(Kx)yz"));
  EXPECT_EQ(Attr(k, 52, 4), kWhiteOnGrey);
  EXPECT_EQ(Score(k), "5    ");
  EXPECT_EQ(Attr(k, 53, 5), kWhiteOnMagenta);  // the next field

  // A wrong answer shows the rule of the step's combinator, here K.
  k = KeyCount(step1 + "Sxyz{Enter}");
  EXPECT_EQ(Rule(k, 2), "    K ab = a              ");
  EXPECT_EQ(Score(KeyCount(step2)), "8    ");
  EXPECT_EQ(AnswerLine(KeyCount(step2), 1, 2), Visible(1, "S(Kx)yz"));

  // Two failures: the right term in magenta on light grey, 3 points off.
  k = KeyCount(step3);
  EXPECT_EQ(Score(k), "5    ");
  EXPECT_EQ(AnswerLine(k, 1, 3), Visible(1, "Kxz(yz)"));
  EXPECT_EQ(Attr(k, 52, 6), kMagentaOnGrey);
  EXPECT_EQ(Rule(k - 1, 2), "    S abc = ac(bc)        ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");
}

TEST_F(TermsStudy, TheCursorIsHiddenWhileTheEndOfAnExerciseAwaitsItsKey) {
  const std::string answered = kToFirstReduction + Typed(StudyLines(1, "S(KS)Kxyz"));
  Run(answered + "x{Esc}x{Esc}");
  const std::size_t end = KeyCount(answered);
  EXPECT_EQ(AnswerLine(end, 1, 4), Visible(1, "x(yz)"));  // the last step, answered
  EXPECT_FALSE(At(end).cursor.visible);
  EXPECT_TRUE(At(end - 1).cursor.visible);  // the last answer was typed with it shown
}

TEST_F(TermsStudy, AnEmptyAnswerShowsTheRuleAndTwoOfThemCostThreePoints) {
  const std::string oneEmpty = kToFirstReduction + "{Enter}";
  Run(oneEmpty + "{Enter}{Esc}{Esc}");
  const std::size_t k = KeyCount(oneEmpty);
  EXPECT_EQ(Rule(k, 1), std::string(26, ' '));
  EXPECT_EQ(Rule(k, 2), "    S abc = ac(bc)        ");
  EXPECT_EQ(Seen(k, 43, 17, 28), "╔══════════ RULE ══════════╗");
  EXPECT_EQ(Attr(k, 71, 18), 0x00);  // the RuleWindow's black shadow
  const std::size_t revealed = k + 1;
  EXPECT_EQ(AnswerLine(revealed, 1, 1), Visible(1, "KSx(Kx)yz"));
  EXPECT_EQ(Attr(revealed, 52, 4), kMagentaOnGrey);
  EXPECT_EQ(Score(revealed), "-3   ");
  EXPECT_EQ(Seen(revealed, 7, 3, 10), "╔ Score ═╗");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        -3\r\n");
}

TEST_F(TermsStudy, AnAnswerOfBlanksAloneIsWrongNotUnreadable) {
  // Read from a field of blanks it gives no term: the rule shows, no fault.
  const std::string blanks = kToFirstReduction + "   {Enter}";
  Run(blanks + "{Enter}{Esc}{Esc}");
  const std::size_t k = KeyCount(blanks);  // the next attempt's first key
  EXPECT_EQ(Rule(k, 2), "    S abc = ac(bc)        ");
  EXPECT_EQ(At(k).cursor.column, 52);  // the field's start, not a fault
  // The empty answer after it is the second failure.
  EXPECT_EQ(Score(k + 1), "-3   ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        -3\r\n");
}

TEST_F(TermsStudy, AReaderErrorCountsAsAnAttemptWithTheCursorOnTheFaultAsTyped) {
  // "K S)x": the reader stops at the ")", the fourth character as typed.
  const std::string error = kToFirstReduction + "K S)x{Enter}";
  const std::string twoErrors = error + "{Enter}" + "S(Kx{Enter}{Enter}";
  Run(twoErrors + "S(Kx)yz{Enter}{Esc}{Esc}");
  const std::size_t k = KeyCount(error);  // the key awaited at the fault
  EXPECT_TRUE(At(k).cursor.visible);
  EXPECT_EQ(At(k).cursor.column, 50 + 2 + 3);  // the field from inside column 2
  EXPECT_EQ(At(k).cursor.row, 4);
  EXPECT_EQ(Rule(k, 2), "  Not right parenthesis   ");
  // The second error is the second failure: the right term is revealed.
  const std::size_t after = KeyCount(twoErrors);
  EXPECT_EQ(Rule(after - 1, 1), "  To many left            ");
  // The text ends inside parentheses: the cursor stands just after it, not
  // at the end of the 30-character field, on the window's frame.
  EXPECT_EQ(At(after - 1).cursor.column, 50 + 2 + 4);
  EXPECT_EQ(Score(after), "-3   ");
  EXPECT_EQ(AnswerLine(after, 1, 1), Visible(1, "KSx(Kx)yz"));
  EXPECT_EQ(Score(KeyCount(twoErrors + "S(Kx)yz{Enter}")), "2    ");
}

TEST_F(TermsStudy, AnErrorThenARightAnswerEarnsThree) {
  const std::string keys = kToFirstReduction + "KS)x{Enter}{Enter}" + "KSx(Kx)yz{Enter}";
  Run(keys + "{Esc}{Esc}");
  EXPECT_EQ(Score(KeyCount(keys)), "3    ");
}

TEST_F(TermsStudy, BlanksAndOtherParenthesesOfTheSameTermAreRight) {
  const std::string keys = kToFirstReduction + "K S x (K x) y z{Enter}" + "((S(Kx))y)z{Enter}";
  Run(keys + "{Esc}{Esc}");
  const std::size_t k = KeyCount(keys);
  EXPECT_EQ(Score(k), "10   ");
  // The answers stay as they were typed.
  EXPECT_EQ(AnswerLine(k, 1, 1), Visible(1, "K S x (K x) y z"));
  EXPECT_EQ(AnswerLine(k, 1, 2), Visible(1, "((S(Kx))y)z"));
}

TEST_F(TermsStudy, RepresentationAnswersAreTypedWithTheirLambdas) {
  // lf.fx over I, K, S: S(lf.f)(lf.x), then S(lf.f)(Kx), then SI(Kx).
  const std::string first = ToList(2, DoItYourself) + "{Enter}" + "S(lf.f)(lf.x){Enter}";
  const std::string toGrade = first + "{Enter}S(lf.f)(Kx){Enter}SI(Kx){Enter}x{Esc}";
  Run(toGrade + "{Enter}{Esc}");
  const std::size_t k = KeyCount(first);
  EXPECT_EQ(Score(k), "5    ");
  EXPECT_EQ(Rule(k + 1, 2), "     lx.P ==> KP          ");  // the empty answer
  // 5 + 3 + 5 is not above 20, the lower limit of this kind.
  const std::size_t grade = KeyCount(toGrade);
  EXPECT_EQ(Seen(grade, 13, 13, 2), "13");
  EXPECT_EQ(Seen(grade, 13, 14, 35), "You can hardly understand something");
}

TEST_F(TermsStudy, AnAnswerThatFreesALambdasVariableIsWrong) {
  // "fx" for lf.x: that f is free, no longer the lambda's variable.
  const std::string wrong = ToList(2, DoItYourself) + "{Enter}" + "S(lf.f)(fx){Enter}";
  const std::string right = wrong + "S(lf.f)(lf.x){Enter}";
  Run(right + "{Esc}{Esc}");
  EXPECT_EQ(Score(KeyCount(right)), "3    ");  // right at the second attempt
}

TEST_F(TermsStudy, TheIbcsRulesShowTheirConditions) {
  // lx.fx over I, B, C, S: Bf(lx.x) by B, then BfI by I.
  const std::string keys = ToList(3, DoItYourself) + "{Down}{Enter}" + "{Enter}";
  Run(keys + "{Enter}" + "{Enter}{Enter}x{Esc}{Enter}{Esc}");
  const std::size_t k = KeyCount(keys);
  EXPECT_EQ(Rule(k, 1), " lx.PQ ==> BP(lx.Q)       ");
  EXPECT_EQ(Rule(k, 2), " x /e FV(P) & x e FV      ");
  EXPECT_EQ(Rule(k + 2, 1), " lx.x ==> I               ");
  EXPECT_EQ(Rule(k + 2, 2), std::string(26, ' '));
}

TEST_F(TermsStudy, EscInAnAnswerLeavesTheTopicWithItsPoints) {
  const std::string keys = kToFirstReduction + "KSx(Kx)yz{Enter}S(K";
  Run(keys + "{Esc}{Esc}");
  // The first page, with no GradeWindow in between.
  EXPECT_EQ(Seen(KeyCount(keys) + 1, 30, 7, 19), Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА ")));
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");
}

// --- Mode changes ---------------------------------------------------------------

TEST_F(TermsStudy, F1FromDoItYourselfToAutomaticWritesTheRestOfTheExerciseAtOnce) {
  // Step 1 right; at step 2 F1 picks Automatic; step 2 is still answered.
  const std::string change = kToFirstReduction + "KSx(Kx)yz{Enter}" + "{F1}{Left}{Left}{Enter}";
  const std::string keys = change + "S(Kx)yz{Enter}";
  Run(keys + "x{Esc}{Esc}");
  const std::size_t menu = KeyCount(kToFirstReduction + "KSx(Kx)yz{Enter}{F1}");
  EXPECT_EQ(Seen(menu, 16, 23, 14), "Automatic     ");
  EXPECT_EQ(Seen(KeyCount(change), 14, 23, 8), "Esc Exit");  // the EditKeyHelp is back
  const std::size_t end = KeyCount(keys);  // the key at the exercise's end
  EXPECT_EQ(AnswerLine(end, 1, 2), Visible(1, "S(Kx)yz"));
  EXPECT_EQ(AnswerLine(end, 1, 3), Visible(1, "Kxz(yz)"));
  EXPECT_EQ(AnswerLine(end, 1, 4), Visible(1, "x(yz)"));
  EXPECT_EQ(Attr(end, 52, 6), kWhiteOnGrey);
  // Automatic steps hide the ScoreWindow.
  EXPECT_EQ(Seen(end, 7, 3, 10), "          ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        10\r\n");
}

TEST_F(TermsStudy, GuidedModeWaitsForAKeyAtEveryLineAndOnceMoreAtTheEnd) {
  // CSIxy steps through SxIy, xy(Iy) and xyy.
  const std::string toExercise = ToList(1, Guided) + Repeat("{Down}", 4) + "{Enter}";
  Run(toExercise + "abcd{Esc}{Esc}");
  const std::vector<std::string> lines = StudyLines(1, "CSIxy");
  ASSERT_EQ(lines.size(), 3u);
  const std::size_t first = KeyCount(toExercise);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t k = first + i;
    EXPECT_EQ(AnswerLine(k, 1, static_cast<int>(i + 1)), Visible(1, lines[i])) << i;
    EXPECT_EQ(AnswerLine(k, 1, static_cast<int>(i + 2)), Visible(1, "")) << i;
  }
  // The fourth key ends the exercise; its screen still shows every line.
  EXPECT_EQ(AnswerLine(first + 3, 1, 3), Visible(1, lines[2]));
  EXPECT_EQ(AnswerLine(first + 4, 1, 1), Visible(1, ""));
}

// --- Leaving and grades ---------------------------------------------------------

TEST_F(TermsStudy, LeavingInDoItYourselfWithNoStepAnsweredShowsZeroAndTheBottomGrade) {
  const std::string toList = ToList(1, DoItYourself);
  Run(toList + "{Esc}x{Esc}");
  const std::size_t grade = KeyCount(toList) + 1;
  EXPECT_EQ(Seen(grade, 13, 13, 2), "0 ");
  EXPECT_EQ(Seen(grade, 13, 14, 35), "You can hardly understand something");
  EXPECT_EQ(Seen(grade, 1, 1, 3), "╔══");
}

// Keys that work the exercises of `kind` in list order, a second pass after
// the first, in DoItYourself mode, to exactly `score`: each step right at once (+5), right after an
// empty answer (+3) or left to the program after two empty ones (-3). The
// keys end with the exercise's last key, back at the list.
std::string KeysScoring(std::uint16_t kind, int score) {
  const std::span<const testing::StudyExercise> exercises = testing::ExercisesOfKind(kind);
  std::vector<std::string> lines;
  // The list wraps, so Down after its last exercise comes to the first.
  const auto exercise = [&](std::size_t i) { return exercises[i % exercises.size()].text; };
  for (std::size_t worked = 1; worked <= 2 * exercises.size(); ++worked) {
    const std::vector<std::string> more = StudyLines(kind, exercise(worked - 1));
    lines.insert(lines.end(), more.begin(), more.end());
    const int n = static_cast<int>(lines.size());
    for (int atOnce = 0; atOnce <= n; ++atOnce)
      for (int second = 0; atOnce + second <= n; ++second) {
        if (5 * atOnce + 3 * second - 3 * (n - atOnce - second) != score) continue;
        std::string keys = ToList(kind, DoItYourself);
        int step = 0;
        for (std::size_t i = 0; i < worked; ++i) {
          keys += (i == 0 ? "" : "{Down}") + std::string("{Enter}");
          for (const std::string& line : StudyLines(kind, exercise(i))) {
            keys += step < atOnce            ? line + "{Enter}"
                    : step < atOnce + second ? "{Enter}" + line + "{Enter}"
                                             : "{Enter}{Enter}";
            ++step;
          }
          keys += "x";
        }
        return keys;
      }
  }
  ADD_FAILURE() << "no run of kind " << kind << " scores " << score;
  return ToList(kind, DoItYourself);
}

struct GradeLimit {
  std::uint16_t kind;
  int score;
  std::string_view grade;
  friend void PrintTo(const GradeLimit& g, std::ostream* os) { *os << g.kind << ": " << g.score; }
};

class GradeLimits : public TermsStudy, public ::testing::WithParamInterface<GradeLimit> {};

// Each kind's limits: a score reaches a grade only above its limit.
TEST_P(GradeLimits, TheGradeWindowAtALimitAndOneAbove) {
  const GradeLimit& g = GetParam();
  const std::string keys = KeysScoring(g.kind, g.score);
  Run(keys + "{Esc}x{Esc}");
  const std::size_t grade = KeyCount(keys) + 1;
  const std::string score = std::to_string(g.score);
  EXPECT_EQ(Seen(grade, 13, 13, static_cast<int>(score.size()) + 1), score + " ");
  EXPECT_EQ(Seen(grade, 13, 14, static_cast<int>(g.grade.size()) + 1), std::string(g.grade) + " ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        " + score + "\r\n");
}

constexpr std::string_view kTop = "I impressed greatly of your knowledge", kMiddle = "Not bad",
                           kBottom = "You can hardly understand something";

INSTANTIATE_TEST_SUITE_P(
    Kinds, GradeLimits,
    ::testing::Values(GradeLimit{1, 131, kTop}, GradeLimit{1, 130, kMiddle}, GradeLimit{1, 51, kMiddle},
                      GradeLimit{1, 50, kBottom}, GradeLimit{2, 61, kTop}, GradeLimit{2, 60, kMiddle},
                      GradeLimit{2, 21, kMiddle}, GradeLimit{2, 20, kBottom}, GradeLimit{3, 131, kTop},
                      GradeLimit{3, 130, kMiddle}, GradeLimit{3, 51, kMiddle}, GradeLimit{3, 50, kBottom}),
    [](const auto& param) {
      return "Kind" + std::to_string(param.param.kind) + "Score" + std::to_string(param.param.score);
    });

struct FullVisit {
  std::uint16_t kind;
  std::string_view journal;
};

class EveryExerciseRight : public TermsStudy, public ::testing::WithParamInterface<FullVisit> {};

TEST_P(EveryExerciseRight, AtTheFirstAttemptEarnsTheTopGrade) {
  const FullVisit& v = GetParam();
  std::string keys = ToList(v.kind, DoItYourself);
  const std::span<const testing::StudyExercise> exercises = testing::ExercisesOfKind(v.kind);
  for (std::size_t i = 0; i < exercises.size(); ++i)
    keys += (i == 0 ? "" : "{Down}") + std::string("{Enter}") +
            Typed(StudyLines(v.kind, exercises[i].text)) + "x";
  Run(keys + "{Esc}x{Esc}");
  const std::size_t grade = KeyCount(keys) + 1;
  EXPECT_EQ(Seen(grade, 13, 14, 37), "I impressed greatly of your knowledge");
  EXPECT_EQ(FileBytes("lab.txt"), v.journal);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryExerciseRight,
                         ::testing::Values(FullVisit{1, "Ann        210\r\n"},
                                           FullVisit{2, "Ann        150\r\n"},
                                           FullVisit{3, "Ann        370\r\n"}));

}  // namespace
}  // namespace cltutor
