// The combinator-properties topic in the whole program on the scripted
// console: definitions in series of three, the expression of each turn
// reduced in the three modes, the question after a series and the grades.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/kit/lesson_state.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {
namespace {

using enum ExerciseMode;

using testing::FileBytes;
using testing::PickTopic;
using testing::ScratchDirectory;
using testing::WriteFileBytes;

// Keys from the first page to the mode menu of the topic on the first pass
// (English, the name Ann), then to the topic in a mode.
const std::string kToTopicMenu = "{Enter}{Enter}{Down}{Enter}Ann{Enter}";
const std::string kPickTopic = PickTopic(CombinatorStudyTopic);
std::string ToTopic(ExerciseMode mode) {
  const std::string modeKeys = mode == Automatic ? "{Enter}"
                               : mode == Guided  ? "{Down}{Enter}"
                                                 : "{Down}{Down}{Enter}";
  return kToTopicMenu + kPickTopic + modeKeys;
}
// The same on a later pass, in Automatic mode.
const std::string kAgainToTopic = "{Enter}{Enter}{Down}{Enter}" + kPickTopic + "{Enter}";
// The first page of the introduction after the topic: Esc ends the program.
const std::string kQuit = "{Esc}";
// The key that ends a wait for any key and is not handed on to the next input.
const std::string kGoOn = "{Enter}";

// The pattern of a series replaced by another definition.
std::string Retyped(std::string_view definition) {
  std::string keys = "{Home}";
  for (int i = 0; i < 14; ++i) keys += "{Del}";
  return keys + std::string(definition) + "{Enter}";
}
std::string Typed(std::string_view text) { return std::string(text) + "{Enter}"; }

// A series of three turns of Automatic mode whose expressions have no redex.
std::string QuietSeries(std::string_view first, std::string_view second, std::string_view third) {
  return Retyped(first) + Typed("x") + kGoOn + Typed(second) + Typed("x") + kGoOn + Typed(third) +
         Typed("x") + kGoOn;
}

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

// The screen corners (0-based column, row) of the windows the tests read;
// inside positions count from 1 within the frame, as the topic writes them.
struct Corner {
  int left, top;
};
constexpr Corner kEnterComb{50, 3}, kExpression{50, 8}, kAnswers{50, 13}, kMessages{7, 15},
    kNewCombs{7, 8}, kKeyLine{10, 22}, kScores{7, 3}, kGrade{1, 1};

// The screen cursor at an inside position of a window.
CursorState CursorAt(Corner window, int column, int row) {
  return {window.left + column, window.top + row, true};
}

constexpr std::uint8_t kWhiteOnCyan = 0x3F, kBlueOnCyan = 0x31, kYellowOnGrey = 0x7E,
                       kShadow = 0x88;

class CombinatorStudy : public testing::TutorRun {
 protected:
  void Run(std::string_view keys) { RunTutorWith(keys); }
  std::string Seen(std::size_t key, int column, int row, int length) const {
    return SeenAt(key, column, row, length);
  }
  std::string Inside(std::size_t key, Corner window, int column, int row, int length) const {
    return Seen(key, window.left + column, window.top + row, length);
  }
  // The field of an answer row (from column 2).
  std::string Answer(std::size_t key, int row, int length = 17) const {
    return Inside(key, kAnswers, 2, row, length);
  }
  std::string Message(std::size_t key, int column, int row, int length) const {
    return Inside(key, kMessages, column, row, length);
  }
  std::string KeyLine(std::size_t key, int column, int length) const {
    return Inside(key, kKeyLine, column, 1, length);
  }
  std::string Score(std::size_t key) const { return Inside(key, kScores, 2, 1, 7); }
  std::string Listed(std::size_t key, int row, int length) const {
    return Inside(key, kNewCombs, 2, row, length);
  }
  std::string Field(std::size_t key, Corner window, int length = 17) const {
    return Inside(key, window, 2, 1, length);
  }
};

TEST_F(CombinatorStudy, TheScreenOpensOnThePatternWithItsHelp) {
  const std::string start = ToTopic(Automatic);
  Run(start + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(start);
  EXPECT_EQ(Seen(k, 3, 1, 73),
            "┌───────────────────── COMBINATOR PROPERTIES STUDY ─────────────────────┐");
  EXPECT_EQ(Seen(k, 50, 3, 21), "╔═══ Enter Comb ════╗");
  EXPECT_EQ(Seen(k, 50, 4, 21), "║ G xxx = s(ss)s    ║");
  EXPECT_EQ(AttrAt(k, 52, 4), kYellowOnGrey);
  EXPECT_EQ(Seen(k, 7, 8, 20), "╔═══ New Combs ════╗");
  EXPECT_EQ(Seen(k, 50, 8, 21), "╔═══ Expression ════╗");
  EXPECT_EQ(Seen(k, 7, 15, 39), "╔══════════════ Message ══════════════╗");
  EXPECT_EQ(Seen(k, 50, 13, 21), "╔═════ ANSWER ══════╗");
  EXPECT_EQ(Seen(k, 7, 3, 10), "          ");  // the ScoreWindow is hidden
  EXPECT_EQ(Message(k, 5, 1, 20), "G - combinator name,");
  EXPECT_EQ(Message(k, 9, 2, 19), "contains one symbol");
  EXPECT_EQ(Message(k, 3, 3, 26), "xxx - combinator arguments");
  EXPECT_EQ(Message(k, 3, 4, 34), "s(ss)s - combinator characteristic");
  EXPECT_EQ(KeyLine(k, 10, 27), "Correct the pattern, please");
  // Shadows of dark grey, one cell right and down.
  EXPECT_EQ(AttrAt(k, 71, 6), kShadow);
  EXPECT_EQ(AttrAt(k, 46, 21), kShadow);
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kEnterComb, 2, 1));
}

TEST_F(CombinatorStudy, TheUnchangedPatternIsRefusedWithError9AndWithError7OnceGExists) {
  const std::string start = ToTopic(Automatic);
  const std::string refused = start + "{Enter}";
  const std::string series1 = kGoOn + QuietSeries("G xyz = x(yz)", "H xy = yx", "J x = xx");
  const std::string again = refused + series1 + "Y{Enter}";
  Run(again + "x{Esc}" + kQuit);

  // Error 9 names the repeated x; the cursor stands after it.
  std::size_t k = KeyCount(refused);
  EXPECT_EQ(Message(k, 3, 2, 25), "Duplicate argument name x");
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kEnterComb, 5, 1));
  // The pattern comes back as the first definition of the series.
  EXPECT_EQ(Field(k + 1, kEnterComb), "G xxx = s(ss)s   ");
  EXPECT_EQ(Message(k + 1, 5, 1, 20), "G - combinator name,");

  // In the next series G exists: error 7 shows the definition in force,
  // whole, on the next row.
  k = KeyCount(again);
  EXPECT_EQ(Message(k, 3, 2, 36), "Duplicate combinator name          ║");
  EXPECT_EQ(Message(k, 3, 3, 14), "G abc = a(bc) ");
  EXPECT_EQ(Listed(k, 1, 18), std::string(17, ' ') + "║");  // the list starts again
}

struct KnownNameCase {
  std::string_view name;
  std::string toTopic;
  std::string message;  // UTF-8
  int length;           // its screen cells
};

class KnownName : public CombinatorStudy, public ::testing::WithParamInterface<KnownNameCase> {};

TEST_P(KnownName, Error7ShowsTheWholeExistingDefinitionOnTheNextRow) {
  const KnownNameCase& c = GetParam();
  const std::string refused = c.toTopic + Retyped("S x = x");
  Run(refused + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(refused);
  EXPECT_EQ(Message(k, 3, 2, 35), c.message + std::string(static_cast<std::size_t>(35 - c.length), ' '));
  EXPECT_EQ(Message(k, 3, 3, 15), "S abc = ac(bc) ");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, KnownName,
    ::testing::Values(KnownNameCase{"English", ToTopic(Automatic), "Duplicate combinator name", 25},
                      KnownNameCase{"Russian", "{Enter}{Enter}{Enter}Ann{Enter}" + kPickTopic + "{Enter}",
                                    Cp866ToUtf8(Cp866("Дублиpуется имя комбинатоpа")), 27}),
    [](const auto& param) { return std::string(param.param.name); });

// The rule of a step written into its field of 17: cut with the mark, on a
// row cleared first, so the writer's overflow message never shows through.
TEST_F(CombinatorStudy, ALongRuleIsCutWithAMarkOnARowOfItsOwn) {
  const std::string defined = ToTopic(DoItYourself) + Retyped("Qabcdefghij=jihgf");
  const std::string wrong = defined + Typed("Qabcdefghij") + Typed("x");
  Run(wrong + Typed("x") + kGoOn + "{Esc}" + kQuit);
  EXPECT_EQ(Listed(KeyCount(defined), 1, 17), "Qabcdefghij=jihgf");  // all 17 listed
  const std::size_t k = KeyCount(wrong);
  EXPECT_EQ(Message(k, 1, 2, 37), "    Q abcdefghij = j>" + std::string(16, ' '));
  for (int row : {1, 3}) EXPECT_EQ(Message(k, 1, row, 37), std::string(37, ' ')) << row;
  // Row 4 holds only the explanation of the wrong answer.
  EXPECT_EQ(Message(k, 1, 4, 37), " That changes the normal form" + std::string(8, ' '));
}

TEST_F(CombinatorStudy, ARuleIsWrittenWithLettersItsBodyDoesNotUse) {
  const std::string wrong = ToTopic(DoItYourself) + Retyped("G x = xa") + Typed("Gy") + Typed("q");
  Run(wrong + Typed("q") + kGoOn + "{Esc}" + kQuit);
  EXPECT_EQ(Message(KeyCount(wrong), 5, 2, 9), "G b = ba ");
}

TEST_F(CombinatorStudy, AStepLongerThanItsRowEndsWithTheCutMark) {
  const std::string reduced = ToTopic(Automatic) + Retyped("D x = xxxx") + Typed("D(Kab)");
  Run(reduced + kGoOn + "{Esc}" + kQuit);
  EXPECT_EQ(Answer(KeyCount(reduced), 1), "Kab(Kab)(Kab)(Ka>");
}

TEST_F(CombinatorStudy, InDoItYourselfAStepLongerThanTheFieldIsShownAtNoCost) {
  // D(Kab): Kab(Kab)(Kab)(Kab) has 18 characters; the step after it, aaaa, fits.
  const std::string asked = ToTopic(DoItYourself) + Retyped("D x = xxxx") + Typed("D(Kab)");
  const std::string answered = asked + Typed("aaaa");
  Run(answered + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(asked);  // the second step is asked at once
  EXPECT_EQ(Answer(k, 1), "Kab(Kab)(Kab)(Ka>");
  EXPECT_EQ(AttrAt(k, 52, 14), kBlueOnCyan);
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kAnswers, 2, 2));
  EXPECT_EQ(Message(k, 3, 2, 28), "Position beyond string range");
  EXPECT_EQ(Score(KeyCount(answered)), "5      ");  // nothing taken for the long one
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");
}

// A refused definition: its message, and the cursor on the faulty character
// as typed, or just after the text when it ends too early.
struct RefusedDefinition {
  std::string_view name;
  std::string_view typed;
  std::string_view message;
  int cursorColumn;
};

class Refused : public CombinatorStudy, public ::testing::WithParamInterface<RefusedDefinition> {};

TEST_P(Refused, TheMessageAndTheCursorAtTheFault) {
  const RefusedDefinition& c = GetParam();
  const std::string refused = ToTopic(Automatic) + Retyped(c.typed);
  Run(refused + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(refused);
  EXPECT_EQ(Message(k, 3, 2, static_cast<int>(c.message.size()) + 1), std::string(c.message) + " ");
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kEnterComb, c.cursorColumn, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Definitions, Refused,
    ::testing::Values(RefusedDefinition{"Emptied", "", "Combinator name missing", 2},
                      RefusedDefinition{"Blanks", "   ", "Combinator name missing", 2},
                      RefusedDefinition{"NoName", " = x", "Combinator name missing", 3},
                      RefusedDefinition{"NoEquals", "G x y", "Failor expression Gxy", 7},
                      RefusedDefinition{"NoBody", "G x =", "Invalid term", 7},
                      RefusedDefinition{"NoArguments", "G = x", "No argument place found", 4},
                      RefusedDefinition{"OpenBody", "G x = (x", "To many left parenthesis", 10},
                      RefusedDefinition{"BadArgument", "G x(", "Invalid argument name (", 5},
                      RefusedDefinition{"TwiceX", "G x x = x", "Duplicate argument name x", 6},
                      RefusedDefinition{"XAgainAfterY", "G x y x = x", "Duplicate argument name x",
                                        8},
                      RefusedDefinition{"StrayParenthesis", "G x = x )", "Not right parenthesis",
                                        10},
                      RefusedDefinition{"KnownName", "  K x = x", "Duplicate combinator name", 4}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CombinatorStudy, ARefusedDefinitionStaysInTheFieldWithTheCursorAtItsFault) {
  const std::string refused = ToTopic(Automatic) + Retyped("G x y x = x");
  // Enter ends the wait; the next edit starts on the repeated x.
  const std::string corrected = refused + kGoOn + "{Del}z{Enter}";
  Run(corrected + Typed("x") + kGoOn + "{Esc}" + kQuit);
  const std::size_t again = KeyCount(refused + kGoOn);
  EXPECT_EQ(Field(again, kEnterComb), "G x y x = x      ");
  EXPECT_EQ(console_.AtKey(again).cursor, CursorAt(kEnterComb, 8, 1));
  EXPECT_EQ(Listed(KeyCount(corrected), 1, 11), "G x y z = x");
}

TEST_F(CombinatorStudy, AnExpressionOfBlanksHasNoRedex) {
  const std::string blanks = ToTopic(Automatic) + Retyped("G x = x") + Typed("   ");
  Run(blanks + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(blanks);
  EXPECT_EQ(Answer(k, 2, 13), "No redexes in");
  EXPECT_EQ(Field(k + 1, kEnterComb), std::string(17, ' '));  // the next definition
}

TEST_F(CombinatorStudy, AnAcceptedDefinitionIsListedAsTypedAndAnExpressionWithoutRedexIsSaid) {
  const std::string start = ToTopic(Automatic) + Retyped("G xyz  = x(yz)");
  const std::string noRedex = start + Typed("xyz");
  Run(noRedex + kGoOn + Typed("{Esc}") + kQuit);

  const std::size_t atExpression = KeyCount(start);
  EXPECT_EQ(Listed(atExpression, 1, 14), "G xyz  = x(yz)");
  EXPECT_EQ(KeyLine(atExpression, 5, 7), "Esc Exi");
  EXPECT_EQ(Message(atExpression, 2, 1, 33), "Combinator property is defined by");
  EXPECT_EQ(console_.AtKey(atExpression).cursor, CursorAt(kExpression, 2, 1));

  const std::size_t k = KeyCount(noRedex);
  EXPECT_EQ(Answer(k, 1), std::string(17, ' '));
  EXPECT_EQ(Answer(k, 2, 13), "No redexes in");
  EXPECT_EQ(Answer(k, 3, 16), "given expression");
  // The next input is the next definition, with an empty field.
  EXPECT_EQ(Field(k + 1, kEnterComb), std::string(17, ' '));
  EXPECT_EQ(console_.AtKey(k + 1).cursor, CursorAt(kEnterComb, 2, 1));
  EXPECT_EQ(Answer(k + 1, 2, 13), std::string(13, ' '));
}

TEST_F(CombinatorStudy, AnEmptyExpressionBringsItsHelpAndAnUnreadableOneItsFault) {
  const std::string start = ToTopic(Automatic) + Retyped("G x = x");
  const std::string empty = start + "{Enter}";
  const std::string unreadable = empty + Typed("x(y");
  const std::string reduced = unreadable + kGoOn + Typed("Gx");
  Run(reduced + kGoOn + "{Esc}" + kQuit);
  std::size_t k = KeyCount(empty);
  EXPECT_EQ(Message(k, 2, 1, 24), "Expression is a sequence");
  EXPECT_EQ(Message(k, 2, 2, 24), "of combinators, vars and");
  EXPECT_EQ(Message(k, 2, 3, 11), "parenthesis");
  k = KeyCount(unreadable);
  EXPECT_EQ(Message(k, 3, 2, 24), "To many left parenthesis");
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kExpression, 5, 1));  // just after the text
  EXPECT_EQ(Answer(KeyCount(reduced), 1, 2), "x ");  // the expression was asked again
}

TEST_F(CombinatorStudy, AReaderMessageGoesWhenTheNextExpressionOrAnswerIsGiven) {
  const std::string expressionFault = ToTopic(DoItYourself) + Retyped("G x = x") + Typed("x(y");
  const std::string stepAsked = expressionFault + kGoOn + Typed("Kab");
  const std::string answerFault = stepAsked + Typed("((");
  const std::string answered = answerFault + kGoOn + Typed("a");
  Run(answered + kGoOn + "{Esc}" + kQuit);
  for (const std::string& fault : {expressionFault, answerFault})
    EXPECT_EQ(Message(KeyCount(fault), 3, 2, 24), "To many left parenthesis");
  for (const std::string& given : {stepAsked, answered})
    for (int row = 1; row <= 4; ++row)
      EXPECT_EQ(Message(KeyCount(given), 1, row, 37), std::string(37, ' ')) << row;
}

TEST_F(CombinatorStudy, ABodyThatRepeatsItsHeadIsStoppedAfterSixLines) {
  const std::string reduced = ToTopic(Automatic) + Retyped("G x = Gxx") + Typed("Ga");
  Run(reduced + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(reduced);
  std::string term = "Ga";
  for (int row = 1; row <= 6; ++row) {
    term += "a";
    EXPECT_EQ(Answer(k, row), term + std::string(17 - term.size(), ' ')) << row;
  }
  EXPECT_EQ(Seen(k, 50, 20, 21), "╚═══════════════════╝");
}

TEST_F(CombinatorStudy, ARedexSharedByTwoPlacesIsContractedOnce) {
  const std::string reduced = ToTopic(Automatic) + Retyped("D x = xx") + Typed("D(Kab)");
  Run(reduced + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(reduced);
  EXPECT_EQ(Answer(k, 1, 9), "Kab(Kab) ");
  EXPECT_EQ(Answer(k, 2, 3), "aa ");
  EXPECT_EQ(Answer(k, 3), std::string(17, ' '));
}

TEST_F(CombinatorStudy, GuidedModeWaitsAfterEveryStep) {
  const std::string first = ToTopic(Guided) + Retyped("G x = Kxx") + Typed("Ga");
  Run(first + kGoOn + kGoOn + kGoOn + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(first);
  EXPECT_EQ(Answer(k, 1, 4), "Kaa ");
  EXPECT_EQ(Answer(k, 2, 4), "    ");
  EXPECT_EQ(Answer(k + 1, 2, 4), "a   ");
}

struct MoreReply {
  std::string_view key;
  bool goesOn;
};

class MorePrompt : public CombinatorStudy, public ::testing::WithParamInterface<MoreReply> {};

TEST_P(MorePrompt, OnlyTheCapitalLetterGoesOn) {
  const MoreReply& reply = GetParam();
  const std::string asked = ToTopic(Automatic) + QuietSeries("A x = x", "D x = x", "E x = x");
  const std::string answered = asked + std::string(reply.key);
  Run(answered + (reply.goesOn ? "{Esc}" : "") + kQuit);
  const std::size_t k = KeyCount(asked);
  EXPECT_EQ(KeyLine(k, 9, 42), "You\"ve defined 3 combinators. Do more ?  Y");
  EXPECT_EQ(Listed(k, 3, 7), "E x = x");
  const std::size_t next = KeyCount(answered);
  if (reply.goesOn) {
    EXPECT_EQ(Field(next, kEnterComb, 14), "G xxx = s(ss)s");
    EXPECT_EQ(Listed(next, 1, 7), "       ");
    EXPECT_EQ(KeyLine(next, 10, 27), "Correct the pattern, please");
  } else {
    // Back at the first page of the introduction; no grade in Automatic.
    EXPECT_EQ(Seen(next, 30, 7, 19), Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА ")));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, MorePrompt,
                         ::testing::Values(MoreReply{"Y", true}, MoreReply{"y", false},
                                           MoreReply{"n", false}, MoreReply{"{F1}", false},
                                           MoreReply{"{Enter}", false}));

TEST_F(CombinatorStudy, DoItYourselfScoresFiveThreeAndMinusThree) {
  // S(KS)Kxyz: right at once, right at the second try, shown after an empty
  // and an unreadable answer, right at once.
  const std::string start = ToTopic(DoItYourself) + Retyped("G x = x") + Typed("S(KS)Kxyz");
  const std::string first = start + Typed("KSx(Kx)yz");
  const std::string wrong = first + Typed("x");
  const std::string second = wrong + Typed("S (Kx) yz");
  const std::string empty = second + "{Enter}";
  const std::string unreadable = empty + Typed("((");
  const std::string shown = unreadable + kGoOn;
  const std::string last = shown + Typed("x(yz)");
  Run(last + kGoOn + "{Esc}" + kQuit);
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        10\r\n");

  std::size_t k = KeyCount(start);
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kAnswers, 2, 1));
  EXPECT_EQ(AttrAt(k, 52, 14), kYellowOnGrey);
  k = KeyCount(first);
  EXPECT_EQ(Answer(k, 1, 10), "KSx(Kx)yz ");
  EXPECT_EQ(AttrAt(k, 52, 14), kWhiteOnCyan);
  EXPECT_EQ(Score(k), "5      ");
  EXPECT_EQ(AttrAt(k, 17, 6), kShadow);  // the first score brings the shadow
  k = KeyCount(wrong);
  EXPECT_EQ(Message(k, 5, 2, 17), "K ab = a         ");
  k = KeyCount(second);
  EXPECT_EQ(Answer(k, 2, 10), "S (Kx) yz ");  // as typed
  EXPECT_EQ(Score(k), "8      ");
  k = KeyCount(empty);
  EXPECT_EQ(Message(k, 5, 2, 14), "S abc = ac(bc)");
  k = KeyCount(unreadable);
  EXPECT_EQ(Message(k, 3, 2, 24), "To many left parenthesis");
  // The text ends too early: the cursor stands just after it.
  EXPECT_EQ(console_.AtKey(k).cursor, CursorAt(kAnswers, 4, 3));
  k = KeyCount(shown);
  EXPECT_EQ(Answer(k, 3, 8), "Kxz(yz) ");
  EXPECT_EQ(AttrAt(k, 52, 16), kBlueOnCyan);
  EXPECT_EQ(Score(k), "5      ");
  k = KeyCount(last);
  EXPECT_EQ(Answer(k, 4, 6), "x(yz) ");
  EXPECT_EQ(Score(k), "10     ");
}

TEST_F(CombinatorStudy, TheCursorIsHiddenWhileTheEndOfAReductionAwaitsItsKey) {
  const std::string answered = ToTopic(DoItYourself) + Retyped("G x = x") + Typed("Kab") + Typed("a");
  Run(answered + kGoOn + "{Esc}" + kQuit);
  const std::size_t end = KeyCount(answered);
  EXPECT_EQ(Answer(end, 1, 2), "a ");
  EXPECT_FALSE(console_.AtKey(end).cursor.visible);
  EXPECT_TRUE(console_.AtKey(end - 1).cursor.visible);
}

TEST_F(CombinatorStudy, TheAnswerWindowKeepsTheColoursOfTheLastStepWritten) {
  // A step shown after two failures leaves blue on cyan in force: the next
  // turn's window is cleared and written in them, as Automatic steps are.
  const std::string shown = ToTopic(DoItYourself) + Retyped("G x = x") + Typed("Kab") +
                            Typed("x") + Typed("x") + kGoOn;
  const std::string noRedex = shown + Typed("H x = x") + Typed("x");
  const std::string automatic = noRedex + kGoOn + "{F1}{Left}{Left}{Enter}" + Typed("J x = x") + Typed("Kab");
  Run(automatic + kGoOn + "n" + kQuit);  // no GradeWindow in Automatic
  std::size_t k = KeyCount(noRedex);
  EXPECT_EQ(Answer(k, 2, 13), "No redexes in");
  EXPECT_EQ(AttrAt(k, 52, 15), kBlueOnCyan);
  k = KeyCount(automatic);
  EXPECT_EQ(Answer(k, 1, 2), "a ");
  EXPECT_EQ(AttrAt(k, 52, 14), kBlueOnCyan);
}

struct GradeCase {
  std::string_view name;
  std::vector<std::string_view> turns;  // expression, then the answers of its steps
  std::string_view score;
  std::string_view grade;
};

class Grades : public CombinatorStudy, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(Grades, LimitsElevenAndFiveAfterASeries) {
  const GradeCase& c = GetParam();
  std::string keys = ToTopic(DoItYourself);
  const char* names[] = {"A x = x", "D x = x", "E x = x"};
  for (std::size_t turn = 0; turn < 3; ++turn) {
    keys += turn == 0 ? Retyped(names[turn]) : Typed(names[turn]);
    keys += std::string(c.turns[turn]) + kGoOn;
  }
  const std::string graded = keys + "n";
  Run(graded + kGoOn + kQuit);
  const std::size_t k = KeyCount(graded);
  EXPECT_EQ(Inside(k, kGrade, 12, 12, static_cast<int>(c.score.size()) + 1),
            std::string(c.score) + " ");
  EXPECT_EQ(Inside(k, kGrade, 12, 13, static_cast<int>(c.grade.size())), c.grade);
}

// "Kab{Enter}a{Enter}": one step right at once; "Kab{Enter}b{Enter}a{Enter}" at the
// second try; "Wf(Kab)..." two steps.
INSTANTIATE_TEST_SUITE_P(
    Scores, Grades,
    ::testing::Values(
        GradeCase{"Twelve", {"Kab{Enter}a{Enter}", "Kab{Enter}a{Enter}",
                             "Wf(Kab){Enter}f(Kab)(Kab){Enter}x{Enter}x{Enter}"},
                  "12", "I impressed greatly of your knowledge"},
        GradeCase{"Eleven", {"Kab{Enter}a{Enter}", "Kab{Enter}b{Enter}a{Enter}",
                             "Kab{Enter}b{Enter}a{Enter}"},
                  "11", "Not bad"},
        GradeCase{"Six", {"Kab{Enter}b{Enter}a{Enter}", "Kab{Enter}b{Enter}a{Enter}", "x{Enter}"},
                  "6", "Not bad"},
        GradeCase{"Five", {"Kab{Enter}a{Enter}", "x{Enter}", "x{Enter}"}, "5",
                  "You can hardly understand something"},
        GradeCase{"None", {"x{Enter}", "x{Enter}", "x{Enter}"}, "0",
                  "You can hardly understand something"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CombinatorStudy, TenSeriesInOneVisitNeverRunOutOfTermNodes) {
  // Thirty combinators, each with an expression of four steps answered in
  // DoItYourself; every turn takes 45 nodes for its expression and steps.
  const std::string_view names = "ADEFGHJLMNOPQRTUVXYZ0123456789";
  std::string keys = ToTopic(DoItYourself);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string n(1, names[i]);
    if (i > 0 && i % 3 == 0) keys += "Y";
    const std::string definition = n + " x=Kx(qqqqqqqqq)";
    keys += i % 3 == 0 ? Retyped(definition) : Typed(definition);
    keys += Typed(n + "(" + n + "a)") + Typed("K(" + n + "a)(qqqqqqqqq)") + Typed(n + "a") +
            Typed("Ka(qqqqqqqqq)") + Typed("a") + kGoOn;
  }
  const std::string graded = keys + "n";
  Run(graded + kGoOn + kQuit);
  for (std::size_t k = 0; k < console_.KeysRead(); ++k)
    for (int row = 1; row <= 4; ++row)
      ASSERT_EQ(Message(k, 1, row, 37).find("Stack"), std::string::npos) << "key " << k;
  const std::size_t last = KeyCount(keys) - 1;  // the key after the last reduction
  EXPECT_EQ(Listed(last, 3, 18), "9 x=Kx(qqqqqqqqq)║");  // all 17 characters
  EXPECT_EQ(Answer(last, 4, 2), "a ");
  EXPECT_EQ(Inside(KeyCount(graded), kGrade, 12, 12, 4), "600 ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        600\r\n");
}

TEST_F(CombinatorStudy, AVisitWithoutAScoredStepShowsNoScoreWindow) {
  const std::string asked = ToTopic(DoItYourself) + QuietSeries("A x = x", "D x = x", "E x = x");
  Run(asked + "n" + kGoOn + kQuit);
  EXPECT_EQ(Seen(KeyCount(asked), 7, 3, 10), "          ");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        0\r\n");
}

TEST_F(CombinatorStudy, EscInAnyInputLeavesThroughTheIntroduction) {
  const std::string again = "{Enter}{Enter}{Down}{Enter}" + kPickTopic + "{Down}{Down}{Enter}";
  // Esc in a definition, then in an expression, then in an answer.
  const std::string atDefinition = ToTopic(DoItYourself) + "{Esc}";
  const std::string atExpression = atDefinition + again + Retyped("G x = x") + "{Esc}";
  const std::string atAnswer = atExpression + again + Retyped("G x = x") + Typed("Gab") + "{Esc}";
  Run(atAnswer + kQuit);
  for (const std::string& left : {atDefinition, atExpression, atAnswer})
    EXPECT_EQ(Seen(KeyCount(left), 30, 7, 19), Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА ")));
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        0\r\n");
}

TEST_F(CombinatorStudy, EscKeepsThePointsOfTheVisitForTheJournal) {
  const std::string scored =
      ToTopic(DoItYourself) + Retyped("G x = x") + Typed("Gab") + Typed("ab");
  Run(scored + kGoOn + "{Esc}" + kQuit);
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");
}

TEST_F(CombinatorStudy, DefinitionsOfAVisitAreGoneOnceAnotherTopicStarts) {
  // G defined and the visit left; then the complete reduction, left at its
  // list; then this topic again, where G is no longer known.
  const std::string visit1 = ToTopic(Automatic) + Retyped("G xyz = x(yz)") + Typed("x") + kGoOn + "{Esc}";
  const std::string study = "{Enter}{Enter}{Down}{Enter}" + PickTopic(CompleteReductionTopic) + "{Enter}{Esc}";
  const std::string refused = visit1 + study + kAgainToTopic + "{Enter}";
  Run(refused + kGoOn + "{Esc}" + kQuit);
  const ScreenImage& list = console_.AtKey(KeyCount(visit1 + study) - 1).screen;
  EXPECT_NE(FrameText(list, 0, 1, 80).find(" TERMS REDUCTION STUDY "), std::string::npos);
  EXPECT_EQ(Message(KeyCount(refused), 3, 2, 25), "Duplicate argument name x");
}

TEST_F(CombinatorStudy, F1AtThePatternChangesTheModeAndWritesTheEditKeyHelp) {
  LessonState lesson;
  const std::string changed = ToTopic(Automatic) + "{F1}{Right}{Right}{Enter}";
  console_.AddKeys(changed + Retyped("G x = x") + Typed("Gab") + Typed("ab") + kGoOn + "{Esc}" + kQuit);
  StartScreen(console_);
  RunLesson(lesson);
  StopScreen();
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(lesson.Mode, DoItYourself);
  const std::size_t k = KeyCount(changed);
  EXPECT_EQ(KeyLine(k, 5, 16), "Esc Exit        ");
  EXPECT_EQ(Field(k, kEnterComb, 14), "G xxx = s(ss)s");  // editing goes on
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        5\r\n");
}

TEST_F(CombinatorStudy, TheRussianScreen) {
  const std::string start = "{Enter}{Enter}{Enter}Ann{Enter}" + kPickTopic + "{Enter}";
  const std::string asked = start + QuietSeries("A x = x", "D x = x", "E x = x");
  const std::string again = asked + "Д";
  Run(again + "{Esc}" + kQuit);
  const std::size_t k = KeyCount(start);
  EXPECT_EQ(Seen(k, 24, 1, 31), Cp866ToUtf8(Cp866(" ИЗУЧЕНИЕ СВОЙСТВ КОМБИНАТОРОВ ")));
  EXPECT_EQ(Message(k, 3, 1, 32), Cp866ToUtf8(Cp866("G - имя комбинатора, один символ")));
  EXPECT_EQ(Message(k, 3, 3, 26), Cp866ToUtf8(Cp866("sss - свойство комбинатора")));
  EXPECT_EQ(Seen(k, 22, 15, 9), Cp866ToUtf8(Cp866(" Правило ")));
  const std::size_t q = KeyCount(asked);
  EXPECT_EQ(KeyLine(q, 3, 50),
            Cp866ToUtf8(Cp866("Вы определили 3 комбинатора. Будете продолжать ? Д")));
  EXPECT_EQ(Field(KeyCount(again), kEnterComb, 14), "G xxx = s(ss)s");
}

}  // namespace
}  // namespace cltutor
