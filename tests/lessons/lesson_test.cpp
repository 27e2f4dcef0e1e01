// The whole program on the scripted console, from the first introduction page
// to the journal, each run in a directory of its own.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "basics/program_stop.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/step/step_topic.h"
#include "topics/topic_table.h"

namespace cltutor {
namespace {

using enum ExerciseMode;

using testing::FileBytes;
using testing::PickMode;
using testing::PickTopic;
using testing::RowOfDriver;
using testing::ScratchDirectory;
using testing::WriteFileBytes;

// Keys up to the topic menu on the first pass, in English, with a name.
std::string FirstPassTo(std::string_view name) {
  return "{Enter}{Enter}{Down}{Enter}" + std::string(name) + "{Enter}";
}
// Keys up to the topic menu on a later pass; `russian` picks the first language.
std::string LaterPassTo(bool russian = false) {
  return russian ? "{Enter}{Enter}{Enter}" : "{Enter}{Enter}{Down}{Enter}";
}

// The parenthesis topic in DoItYourself mode, from the topic menu.
const std::string kParenthesisYourself =
    PickTopic(ParenthesisTopic) + PickMode(RowOfDriver(ParenthesisTopic), DoItYourself);

// The eight answers of the first parenthesis set, each right at the first try.
const std::string kFirstSetAnswers =
    "((SK)(KS))a{Enter}((S(KS))K)abc{Enter}(((S(BB))S)(Ka))b{Enter}"
    "((K(KO))a)(bO){Enter}((Da)(bc))K{Enter}((KI)a)(bz){Enter}"
    "lxy.(xy(KI)){Enter}lx.(ly.((xy)vu)){Enter}";

std::size_t KeyCount(std::string_view script) { return ScriptedConsole(script).KeysLeft(); }

class Lesson : public testing::TutorRun {
 protected:
  // Runs the lesson loop on `lesson`, so that its fields can be inspected.
  void RunLessonWith(LessonState& lesson, std::string_view keys) {
    console_.AddKeys(keys);
    StartScreen(console_);
    RunLesson(lesson);
    StopScreen();
    EXPECT_EQ(console_.KeysLeft(), 0u);
  }
};

TEST_F(Lesson, QuittingOnTheFirstPageRecordsAnEmptyNameWithZero) {
  RunTutorWith("{Esc}");
  EXPECT_EQ(FileBytes("lab.txt"), "           0\r\n");
  // The first page was in place when the key was read.
  EXPECT_EQ(SeenAt(0, 30, 7, 19), Cp866ToUtf8(Cp866(" ОБУЧАЮЩАЯ СИСТЕМА ")));
  EXPECT_EQ(SeenAt(0, 14, 9, 30), Cp866ToUtf8(Cp866("-  демонстpация основных идей;")));
}

TEST_F(Lesson, ANameOfLowercaseRussianLettersIsTypedAndRecorded) {
  // р to я lie after the frame block of CP866: each is a letter of the name.
  // (Every field is edited by the one line editor, whose tests type them all.)
  RunTutorWith(FirstPassTo("ряшэюъ") + "{Enter}{Down}{Down}{Enter}{Enter}" + "((SK)(KS))a{Enter}S{Esc}{Esc}");
  EXPECT_EQ(FileBytes("lab.txt"), std::string(Cp866("ряшэюъ").view()) + "     5\r\n");
}

TEST_F(Lesson, OtherKeysOnTheIntroductionPagesChangeNothing) {
  RunTutorWith("x{F1}{Down}{Enter}q{Esc}");
  EXPECT_EQ(FileBytes("lab.txt"), "           0\r\n");
  EXPECT_EQ(SeenAt(4, 14, 8, 10), Cp866ToUtf8(Cp866("Вы можете ")));
}

TEST_F(Lesson, RightParenthesisAnswersInDoItYourselfLeaveTheirRow) {
  // Topic 0, mode 3; eight right answers score 40; the prize tasks are declined.
  RunTutorWith(FirstPassTo("Ann") + kParenthesisYourself + "{Enter}" + kFirstSetAnswers +
               "n{Enter}{Enter}{Esc}");
  EXPECT_EQ(FileBytes("lab.txt"), "Ann        40\r\n");
}

TEST_F(Lesson, AParenthesisAnswerWithASyntaxErrorShowsTheCursorOnTheFaultAsTyped) {
  // Typed blanks count: the cursor stands on the ";" of " S ; K".
  const std::string fault = FirstPassTo("Ann") + kParenthesisYourself + "{Enter}" + " S ; K{Enter}";
  RunTutorWith(fault + "{Enter}{Esc}{Esc}");
  const CursorState cursor = At(KeyCount(fault)).cursor;
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.column, 18 + 3);  // the field from screen column 18
  EXPECT_EQ(cursor.row, 4);
  EXPECT_EQ(SeenAt(KeyCount(fault), 21, 4, 1), ";");
}

// Where the fault cursor stands for answers the reader refuses, blanks
// counted: on the character at fault, or just after a text that ended too soon.
struct FaultCursorCase {
  std::string_view typed;
  int index;  // in the field, from its first character
};

class FaultCursor : public Lesson, public ::testing::WithParamInterface<FaultCursorCase> {};

TEST_P(FaultCursor, StandsWhereTheReaderFoundTheFault) {
  const std::string fault =
      FirstPassTo("Ann") + "{Enter}{Down}{Down}{Enter}{Enter}" + std::string(GetParam().typed) + "{Enter}";
  RunTutorWith(fault + "{Enter}{Esc}{Esc}");
  const CursorState cursor = At(KeyCount(fault)).cursor;
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.column, 18 + GetParam().index);
  EXPECT_EQ(cursor.row, 4);
}

INSTANTIATE_TEST_SUITE_P(Answers, FaultCursor,
                         ::testing::Values(FaultCursorCase{"S)K", 1},
                                           // An empty lambda body: at the ")" that ends it, or after the text.
                                           FaultCursorCase{"(lx.)", 4}, FaultCursorCase{"lx.()", 5},
                                           FaultCursorCase{"lx. ( ) ", 7}, FaultCursorCase{"S@K", 1}));

TEST_F(Lesson, AParenthesisMessageGoesWhenTheNextAnswerIsGiven) {
  std::string toLast = FirstPassTo("Ann") + kParenthesisYourself + "{Enter}";
  for (int task = 1; task < 8; ++task) toLast += "{Enter}{Enter}";  // left to the program
  // A syntax error, then the right answer of the last task: the end of the
  // set waits with the MessageWindow up.
  const std::string fault = toLast + "(({Enter}";
  const std::string right = fault + "{Enter}" + "lx.(ly.((xy)vu)){Enter}";
  RunTutorWith(right + "{Enter}{Enter}{Esc}");
  EXPECT_EQ(SeenAt(KeyCount(fault), 51, 15, 12), "To many left");
  const std::size_t end = KeyCount(right);
  EXPECT_EQ(SeenAt(end, 29, 23, 14), "Good by, sorry");
  EXPECT_EQ(SeenAt(end, 48, 13, 1), "┌");  // the MessageWindow is up, and empty
  for (int row = 14; row <= 18; ++row) EXPECT_EQ(SeenAt(end, 49, row, 24), std::string(24, ' '));
}

TEST_F(Lesson, NoMessageWindowStandsOverThePrizeTasks) {
  const std::string prize =
      FirstPassTo("Ann") + kParenthesisYourself + "{Enter}" + kFirstSetAnswers + "Y";
  RunTutorWith(prize + "{Esc}{Esc}");
  const std::size_t start = KeyCount(prize);  // the prize set's start key
  EXPECT_EQ(SeenAt(start, 6, 4, 7), "ulx.xyv");
  EXPECT_EQ(SeenAt(start, 48, 13, 26), std::string(26, ' '));
}

TEST_F(Lesson, EscInsideATopicKeepsItsPointsForTheJournal) {
  RunTutorWith(FirstPassTo("Bob") + kParenthesisYourself + "{Enter}" +
               "((SK)(KS))a{Enter}S{Esc}{Esc}");
  EXPECT_EQ(FileBytes("lab.txt"), "Bob        5\r\n");
}

TEST_F(Lesson, TheNewResultJoinsTheJournal) {
  WriteFileBytes("lab.txt", "Zed        30\r\nAmy        0\r\n");
  const std::string keys = FirstPassTo("Cy") + kParenthesisYourself + "{Enter}" +
                           "((SK)(KS))a{Enter}S{Esc}{Esc}";
  RunTutorWith(keys);
  EXPECT_EQ(FileBytes("lab.txt"), "Zed        30\r\nCy         5\r\nAmy        0\r\n");
  // The journal was on the screen while the name was typed: the table at
  // column 40, rows 3 to 7 of the introduction frame (screen 44, 4 - 8).
  const std::size_t atName = KeyCount("{Enter}{Enter}{Down}{Enter}");
  EXPECT_EQ(SeenAt(atName, 43, 4, 18), "┌──────────┬─────┐");
  EXPECT_EQ(SeenAt(atName, 43, 5, 18), "│ Zed      │ 30  │");
  EXPECT_EQ(SeenAt(atName, 43, 8, 18), "└──────────┴─────┘");
  EXPECT_EQ(SeenAt(atName, 12, 11, 13), "╔═ Name ? ══╗");
}

TEST_F(Lesson, TheLanguageIsAskedOnEveryPassAndTheNameOnce) {
  // Pass 1 in English works the reduction step, ended at once with Esc and a
  // key on its grade window; pass 2 in Russian goes from the language menu
  // straight to the topic menu.
  const std::string pass1 = FirstPassTo("Dee") + PickTopic(StepTopic) + "{Esc}{Enter}";
  const std::string pass2 = LaterPassTo(true);
  RunTutorWith(pass1 + pass2 + "{Esc}{Esc}{Enter}{Enter}{Esc}");
  const std::size_t topicMenu1 = KeyCount(FirstPassTo("Dee"));
  const std::size_t topicMenu2 = KeyCount(pass1 + pass2);
  EXPECT_EQ(SeenAt(topicMenu1, 30, 8, 16), " Point paragraf ");
  EXPECT_EQ(SeenAt(topicMenu2, 31, 8, 15), Cp866ToUtf8(Cp866(" Выбеpите тему ")));
  EXPECT_EQ(SeenAt(topicMenu2, 18, 9, 22), Cp866ToUtf8(Cp866(" Скобки в комбинаторах")));
  EXPECT_EQ(FileBytes("lab.txt"), "Dee        0\r\n");
}

TEST_F(Lesson, TheReductionStepTopicLeavesTheModeAsItWas) {
  LessonState lesson;
  // Pass 1: the parenthesis topic in mode 3, left at its start key; pass 2:
  // the reduction step, ended with Esc at its first answer.
  RunLessonWith(lesson, FirstPassTo("Eve") + kParenthesisYourself + "{Esc}" + LaterPassTo() +
                            PickTopic(StepTopic) + "{Esc}{Enter}{Esc}");
  EXPECT_EQ(lesson.Topic, RowOfDriver(StepTopic).number);
  EXPECT_EQ(lesson.Mode, DoItYourself);
  EXPECT_EQ(lesson.Language, Language::English);
}

TEST_F(Lesson, UpFromTheFirstTopicReachesTheLastWithItsExplanation) {
  const std::string toMenu = FirstPassTo("Fay");
  // Down back to the first topic, which Esc enters and leaves.
  RunTutorWith(toMenu + "{Up}{Down}{Esc}{Esc}{Esc}{Esc}");
  const std::size_t before = KeyCount(toMenu);
  const std::size_t after = before + 1;
  const std::uint8_t high = 0x7B, normal = 0x7F;  // light cyan / white on light grey
  const TopicRow& last = TopicRows().back();
  const int lastRow = 9 + last.number;  // the menu's first item is on row 9
  const auto shown = [](std::string_view cp866) { return Cp866ToUtf8(cp866); };
  const auto line = [](std::string_view text, std::size_t from) {
    std::string part(text.substr(std::min(from, text.size()), 61));
    part.resize(61, ' ');
    return part;
  };
  EXPECT_EQ(AttrAt(before, 21, 9), high);
  EXPECT_EQ(SeenAt(before, 9, 18, 61),
            "Insert full or  sufficient  amount of parenthesis in  the    ");
  EXPECT_EQ(SeenAt(before, 9, 19, 29), "following abbreviated l-terms");
  EXPECT_EQ(AttrAt(after, 21, 9), normal);
  EXPECT_EQ(AttrAt(after, 55, lastRow), high);  // the whole row of the last item
  EXPECT_EQ(SeenAt(after, 21, lastRow, static_cast<int>(last.name.english.size())),
            shown(last.name.english));
  EXPECT_EQ(SeenAt(after, 9, 18, 61), shown(line(last.explanation.english, 0)));
  EXPECT_EQ(SeenAt(after, 9, 19, 61), shown(line(last.explanation.english, 61)));
  EXPECT_EQ(SeenAt(after, 34, 17, 9), " Explain ");
}

TEST_F(Lesson, TheModeMenuOpensOnAutomaticWhateverTheModeWas) {
  LessonState lesson;
  const std::string pass1 = FirstPassTo("Gus") + kParenthesisYourself + "{Esc}";
  const std::string pass2 = LaterPassTo() + PickTopic(ParenthesisTopic);
  RunLessonWith(lesson, pass1 + pass2 + "{Enter}{Esc}{Esc}");
  const std::size_t modeMenu = KeyCount(pass2) + KeyCount(pass1);
  EXPECT_EQ(SeenAt(modeMenu, 51, 6, 20), " Automatic solve    ");
  EXPECT_EQ(AttrAt(modeMenu, 51, 6), 0x7B);
  EXPECT_EQ(AttrAt(modeMenu, 51, 8), 0x7F);
  EXPECT_EQ(lesson.Mode, Automatic);
}

TEST_F(Lesson, WithoutTheJournalTheProgramStopsWithTheFileMessage) {
  std::remove("lab.txt");
  console_.AddKeys(LaterPassTo());
  try {
    RunTutor(console_);
    ADD_FAILURE() << "the tutor ran without lab.txt";
  } catch (const ProgramStop& stop) {
    EXPECT_STREQ(stop.what(), "lab.txt : file not found (Open)");
    EXPECT_NE(stop.status, 0);
  }
}

}  // namespace
}  // namespace cltutor
