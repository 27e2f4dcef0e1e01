#include "topics/parenthesis/parenthesis_topic.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <set>
#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "screen/scripted_console.h"
#include "terms/engine_messages.h"
#include "terms/term_model.h"
#include "topics/topic_table.h"
#include "topics/kit/answer_check.h"

namespace cltutor {
namespace {

using enum ExerciseMode;

// The parenthesis topic's row of the table.
const TopicRow& ParenthesisRow() {
  for (const TopicRow& row : TopicRows())
    if (row.driver == ParenthesisTopic) return row;
  throw std::logic_error("the table has no parenthesis topic");
}

// --- The built-in exercises ---------------------------------------------------

struct SetCase {
  const char* name;
  const ParenthesisSet* set;
  std::set<int> unreadableStarts;  // rows (from 1) whose StartText is a syntax error on purpose
  std::set<int> startsDenoteTask;  // rows whose StartText already is a right answer
};

class ParenthesisSets : public ::testing::TestWithParam<SetCase> {
 protected:
  void SetUp() override {
    SetEngineMessageHook({});
    InitTermStore();
  }
};

TEST_P(ParenthesisSets, FullFormsReadAsTheirTasksAndStartTextsAreAsMeant) {
  const SetCase& c = GetParam();
  for (std::size_t i = 0; i < c.set->size(); ++i) {
    const int row = static_cast<int>(i + 1);
    const ParenthesisExercise& e = (*c.set)[i];
    SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(row) + " " +
                 std::string(TextOf(e.Task)));
    const TermReading task = ReadTerm(e.Task);
    const TermReading full = ReadTerm(e.FullForm);
    ASSERT_TRUE(task.readable);
    ASSERT_TRUE(full.readable);
    ASSERT_NE(task.term, nullptr);
    EXPECT_TRUE(TermsEqual(task.term, full.term)) << TextOf(e.FullForm);

    const TermReading start = ReadTerm(e.StartText);
    EXPECT_EQ(start.readable, !c.unreadableStarts.contains(row)) << TextOf(e.StartText);
    if (start.readable) {
      EXPECT_EQ(TermsEqual(task.term, start.term), c.startsDenoteTask.contains(row))
          << TextOf(e.StartText);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothSets, ParenthesisSets,
    ::testing::Values(SetCase{"FirstSet", &FirstSet, {}, {1}},
                      SetCase{"PrizeSet", &PrizeSet, {1, 7}, {4, 5, 6}}),
    [](const ::testing::TestParamInfo<SetCase>& param) { return std::string(param.param.name); });

// --- The topic on the scripted console -----------------------------------------

// Screen places (0-based columns and rows) of this topic's windows.
// The TaskWindow has no frame: its column 1, row 1 is the screen's 5, 3.
constexpr int kFieldX = 18;        // column 14 of the TaskWindow
constexpr int kTaskX = 6;          // column 2 of the TaskWindow
int TaskY(int exercise) { return 2 + 2 * exercise; }
constexpr int kKeyLineY = 23;
constexpr int kKeyLineX = 9;       // + the column inside the KeyLine
constexpr int kMessageX = 51;      // column 3 of the MessageWindow
constexpr int kMessageY = 15;      // row 2 of the MessageWindow
constexpr int kScoreX = 67, kScoreY = 4;
constexpr int kGradeX = 13, kGradeScoreY = 13, kGradeTextY = 14;

constexpr std::uint8_t kLightGreenOnGrey = 0x7A;
constexpr std::uint8_t kRedOnGrey = 0x74;

// Types `text` in place of what the field holds, then Enter.
std::string Replace(std::string_view text) {
  std::string keys;
  for (int i = 0; i < 21; ++i) keys += "{Del}";
  return keys + std::string(text) + "{Enter}";
}

std::string Answer(std::string_view text) { return std::string(text) + "{Enter}"; }

class ParenthesisTopicTest : public ::testing::Test {
 protected:
  void TearDown() override { StopScreen(); }

  // Runs the topic with the key script; a LessonPointJump ends the run too.
  void Run(ExerciseMode mode, std::string_view keys, Language language = Language::English) {
    console.AddKeys(keys);
    StartScreen(console);
    lesson.Mode = mode;
    lesson.Language = language;
    try {
      ParenthesisTopic(ParenthesisRow(), lesson, score);
    } catch (const LessonPointJump&) {
      leftThroughLessonPoint = true;
    }
  }

  // The first key at which the student saw `text` at x, y; -1 if never.
  int KeyShowing(int x, int y, std::string_view text) const {
    const auto& frames = console.KeyFrames();
    for (std::size_t k = 0; k < frames.size(); ++k)
      if (FrameText(frames[k].screen, x, y, static_cast<int>(text.size())) == text)
        return static_cast<int>(k);
    return -1;
  }
  std::string TextAtKey(int k, int x, int y, int n) const {
    return FrameText(console.AtKey(static_cast<std::size_t>(k)).screen, x, y, n);
  }
  std::uint8_t AttrAtKey(int k, int x, int y) const {
    return console.AtKey(static_cast<std::size_t>(k)).screen[y][x].attr;
  }

  // Every window of the topic is closed: the screen as it is now is blank.
  static void ExpectScreenEmpty() {
    for (int y = 0; y < kScreenRows; ++y)
      ASSERT_EQ(FrameText(ComposedScreen(), 0, y, kScreenColumns), std::string(80, ' '))
          << "row " << y;
  }

  ScriptedConsole console;
  LessonState lesson;
  std::int16_t score = -999;
  bool leftThroughLessonPoint = false;
};

TEST_F(ParenthesisTopicTest, OpeningScreenInBothLanguagesAndEscAtTheStartKey) {
  struct Case {
    Language language;
    std::string frameTitle;
    int keyHelpColumn;
    std::string keyHelp;
    int keyHelpLength;
  };
  for (const Case& c :
       {Case{Language::English, " PARENTHESIS RESTORE ", 5, "Esc Exit         F1 change mode", 31},
        Case{Language::Russian, " ВОССТАНОВЛЕНИЕ СКОБОК ", 4, "Esc Выход       F1 изменение pежима", 35}}) {
    SCOPED_TRACE(c.frameTitle);
    console = ScriptedConsole();
    leftThroughLessonPoint = false;
    Run(DoItYourself, "{Esc}", c.language);

    const ScreenImage& shown = console.AtKey(0).screen;
    const int titleLength = c.language == Language::English ? 21 : 23;
    EXPECT_EQ(FrameText(shown, 3 + (71 - titleLength) / 2 + 1, 1, titleLength), c.frameTitle);
    EXPECT_EQ(FrameText(shown, kKeyLineX + c.keyHelpColumn, kKeyLineY, c.keyHelpLength),
              c.keyHelp);
    EXPECT_EQ(FrameText(shown, kTaskX, TaskY(1), 7), "SK(KS)a");
    EXPECT_EQ(shown[TaskY(1)][kTaskX].attr, 0x7E);  // yellow on light grey
    std::string marks;
    for (int i = 0; i < 22; ++i) marks += "░";
    EXPECT_EQ(FrameText(shown, kFieldX, TaskY(8), 23), marks + " ");
    EXPECT_EQ(shown[4][41].attr, 0x00);  // the TaskWindow's black shadow
    EXPECT_EQ(FrameText(shown, 48, 13, 26), std::string(26, ' '));  // MessageWindow hidden

    EXPECT_TRUE(leftThroughLessonPoint);
    EXPECT_EQ(score, 0);
    ExpectScreenEmpty();
    StopScreen();
  }
}

// 4 right at once (+20), 2 right at the second try (+6), 2 failed twice (-6).
TEST_F(ParenthesisTopicTest, DoItYourselfScoreOfTwentyEndsWithGoodByAndNotBad) {
  const std::string keys = "{Enter}" + Answer("((SK)(KS))a") + Answer("((S(KS))K)abc") +
                           Answer("(((S(BB))S)(Ka))b") + Answer("((K(KO))a)(bO)") +
                           Answer("x") + Answer("((Da)(bc))K") +         // message 12 first
                           Answer("KI a(bz)") + Answer("((KI)a) (bz)") +  // the task unchanged first
                           "{Enter}{Enter}" +                            // two empty answers
                           Answer("lxy. xy;vu") + "{Enter}" + "{Enter}" +  // a syntax error, Enter, empty
                           "{Enter}" + "{Enter}";                        // Good by; GradeWindow
  Run(DoItYourself, keys);

  EXPECT_FALSE(leftThroughLessonPoint);
  EXPECT_EQ(score, 20);

  // Message 12, then a blank and the answer, which wraps to the next row.
  const int wrong = KeyShowing(kMessageX, kMessageY, "Not right parenthesis ");
  ASSERT_GE(wrong, 0);
  EXPECT_EQ(TextAtKey(wrong, kMessageX - 2, kMessageY + 1, 2), "x ");

  // The task typed again, blanks and all: "The same string" and the blank-free copy.
  const int same = KeyShowing(kMessageX, kMessageY, "The same string");
  ASSERT_GT(same, wrong);
  EXPECT_EQ(TextAtKey(same, kMessageX, kMessageY + 1, 8), "KIa(bz) ");

  // The syntax error: the reader's message, the cursor at column 14 + pos of
  // the blank-free copy "lxy.xy;vu", waiting for a key.
  const int fault = KeyShowing(kMessageX, kMessageY, "Invalid symbol ;");
  ASSERT_GT(fault, same);
  const CursorState cursor = console.AtKey(static_cast<std::size_t>(fault)).cursor;
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.column, kFieldX + 7);
  EXPECT_EQ(cursor.row, TaskY(8));

  // The end of the set.
  const int goodBy = KeyShowing(kKeyLineX + 20, kKeyLineY, "Good by, sorry");
  ASSERT_GT(goodBy, fault);
  EXPECT_EQ(TextAtKey(goodBy, kScoreX, kScoreY, 3), "20 ");
  EXPECT_EQ(TextAtKey(goodBy, kFieldX, TaskY(1), 12), "((SK)(KS))a ");
  EXPECT_EQ(AttrAtKey(goodBy, kFieldX, TaskY(1)), kRedOnGrey);
  // The field was blanked before the colour turned red.
  EXPECT_EQ(AttrAtKey(goodBy, kFieldX + 11, TaskY(1)), kLightGreenOnGrey);
  EXPECT_EQ(TextAtKey(goodBy, kFieldX, TaskY(6), 13), "((KI)a) (bz) ");  // as typed
  EXPECT_EQ(TextAtKey(goodBy, kFieldX, TaskY(7), 13), "lxy.(xy(KI)) ");  // shown by the program
  EXPECT_EQ(AttrAtKey(goodBy, kFieldX, TaskY(7)), kLightGreenOnGrey);
  EXPECT_EQ(TextAtKey(goodBy, kFieldX, TaskY(8), 17), "lx.(ly.((xy)vu)) ");

  // The GradeWindow waits for the last key.
  const int last = static_cast<int>(console.KeysRead()) - 1;
  EXPECT_EQ(last, goodBy + 1);
  EXPECT_EQ(TextAtKey(last, kGradeX, kGradeScoreY, 3), "20 ");
  EXPECT_EQ(TextAtKey(last, kGradeX, kGradeTextY, 8), "Not bad ");
  EXPECT_EQ(console.KeysLeft(), 0u);
  ExpectScreenEmpty();
}

// 2 right at once (+10), 3 right at the second try (+9), 3 failed twice (-9).
TEST_F(ParenthesisTopicTest, AScoreOfTenEndsWithTheBottomGrade) {
  std::string keys = "{Enter}";
  for (std::size_t i = 0; i < FirstSet.size(); ++i) {
    const std::string right = Answer(TextOf(FirstSet[i].FullForm));
    keys += i < 2 ? right : i < 5 ? Answer("x") + right : Answer("x") + Answer("x");
  }
  Run(DoItYourself, keys + "{Enter}{Enter}");  // Good by; the GradeWindow

  EXPECT_EQ(score, 10);
  const int last = static_cast<int>(console.KeysRead()) - 1;
  EXPECT_EQ(TextAtKey(last, kGradeX, kGradeScoreY, 3), "10 ");
  EXPECT_EQ(TextAtKey(last, kGradeX, kGradeTextY, 36), "You can hardly understand something ");
  EXPECT_EQ(console.KeysLeft(), 0u);
}

TEST_F(ParenthesisTopicTest, AutomaticShowsEveryFullFormAndTheGradeWindowDoesNotWait) {
  Run(Automatic, "{Enter}x");

  EXPECT_FALSE(leftThroughLessonPoint);
  EXPECT_EQ(score, 0);
  ASSERT_EQ(console.KeysRead(), 2u);
  EXPECT_EQ(TextAtKey(1, kKeyLineX + 15, kKeyLineY, 21), "Press any key to exit");
  EXPECT_EQ(TextAtKey(1, kFieldX, TaskY(1), 12), "((SK)(KS))a ");
  EXPECT_EQ(AttrAtKey(1, kFieldX, TaskY(1)), kLightGreenOnGrey);
  EXPECT_EQ(TextAtKey(1, kFieldX, TaskY(8), 17), "lx.(ly.((xy)vu)) ");
  EXPECT_EQ(TextAtKey(1, 48, 13, 26), std::string(26, ' '));  // no message, no score shown
  EXPECT_EQ(TextAtKey(1, 63, 3, 11), std::string(11, ' '));

  // The GradeWindow was on the screen, empty, and closed without a key.
  bool gradeShown = false;
  for (const PresentedFrame& frame : console.PauseFrames()) {
    if (frame.screen[1][1].ch == 0xC9 && frame.screen[23][75].ch == 0xBC) {
      gradeShown = true;
      EXPECT_EQ(FrameText(frame.screen, kGradeX, kGradeScoreY, 40), std::string(40, ' '));
    }
  }
  EXPECT_TRUE(gradeShown);
  ExpectScreenEmpty();
}

TEST_F(ParenthesisTopicTest, LowerCaseYDeclinesThePrizeTasks) {
  const std::string keys = "{Enter}" + Answer("((SK)(KS))a") + Answer("((S(KS))K)abc") +
                           Answer("(((S(BB))S)(Ka))b") + Answer("((K(KO))a)(bO)") +
                           Answer("((Da)(bc))K") + Answer("((KI)a)(bz)") +
                           Answer("x") + Answer("lxy.(xy(KI))") +  // +3 at the second try
                           Answer("lx.(ly.((xy)vu))") + "y" + "q" + "q";
  Run(DoItYourself, keys);

  EXPECT_FALSE(leftThroughLessonPoint);
  EXPECT_EQ(score, 38);
  const int offer = KeyShowing(kKeyLineX + 12, kKeyLineY, "More Tasks ? ");
  ASSERT_GE(offer, 0);
  // The last answer was read in the raised MessageWindow; the message of the
  // exercise before it is gone.
  EXPECT_EQ(TextAtKey(offer, 56, 13, 9), " Message ");
  EXPECT_EQ(TextAtKey(offer, 49, kMessageY, 24), std::string(24, ' '));
  EXPECT_EQ(TextAtKey(offer, kKeyLineX + 26, kKeyLineY, 1), "Y");
  // The typed letter stands in place of the "Y"; one more key, then the grade.
  EXPECT_EQ(TextAtKey(offer + 1, kKeyLineX + 26, kKeyLineY, 1), "y");
  EXPECT_EQ(TextAtKey(offer + 1, kTaskX, TaskY(1), 7), "SK(KS)a");  // no prize set listed
  EXPECT_EQ(TextAtKey(offer + 2, kGradeX, kGradeScoreY, 3), "38 ");
  EXPECT_EQ(TextAtKey(offer + 2, kGradeX, kGradeTextY, 37),
            "I impressed greatly of your knowledge");
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// Guided: the StartText of the first row is right as it stands (+3), the
// others are replaced by their full forms (+3 each): 24, and the prize set.
TEST_F(ParenthesisTopicTest, EscInThePrizeSetKeepsThePointsAndClosesEverything) {
  std::string keys = "{Enter}{Enter}";
  for (std::size_t i = 1; i < FirstSet.size(); ++i) keys += Replace(TextOf(FirstSet[i].FullForm));
  keys += "Y{Enter}{Esc}";
  Run(Guided, keys);

  EXPECT_TRUE(leftThroughLessonPoint);
  EXPECT_EQ(score, 24);
  EXPECT_EQ(lesson.Mode, Guided);
  EXPECT_EQ(console.KeysLeft(), 0u);

  // The prize set listed: a task longer than 12 characters runs under the field.
  const int listed = KeyShowing(kTaskX, TaskY(1), "ulx.xyv ");
  ASSERT_GE(listed, 0);
  EXPECT_EQ(TextAtKey(listed, kTaskX, TaskY(4), 13), "ulx.xy(ly.yv░");
  EXPECT_EQ(TextAtKey(listed, kScoreX, kScoreY, 3), "24 ");
  // In Guided mode the field starts with the StartText to correct.
  const int last = static_cast<int>(console.KeysRead()) - 1;
  EXPECT_EQ(TextAtKey(last, kFieldX, TaskY(1), 12), "(ulx).(xyv) ");
  EXPECT_TRUE(console.AtKey(static_cast<std::size_t>(last)).cursor.visible);
  ExpectScreenEmpty();
}

// Long wrong answers in both sets read a thousand nodes and more in one run;
// the last right answer still counts.
TEST_F(ParenthesisTopicTest, ManyLongWrongAnswersLeaveRoomForTheLastRightOne) {
  const std::string wrong = Answer("abcdefghijkmnopqrstuv");  // 41 nodes
  std::string keys = "{Enter}";
  for (std::size_t i = 0; i < 6; ++i) keys += Answer(TextOf(FirstSet[i].FullForm));  // +30
  keys += wrong + wrong + wrong + wrong;                                          // -6
  keys += "Y{Enter}";
  for (int i = 0; i < 7; ++i) keys += wrong + wrong;                              // -21
  keys += wrong + Answer("uv(lx.(ly.((xy)vu)))") + "q" + "q";                      // +3
  Run(DoItYourself, keys);

  EXPECT_FALSE(leftThroughLessonPoint);
  EXPECT_EQ(score, 6);
  EXPECT_EQ(KeyShowing(kMessageX, kMessageY, "Stack Overflow"), -1);
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// The mode chosen with F1 counts from the next decision on and stays in the lesson.
TEST_F(ParenthesisTopicTest, ModeMenuAtTheStartKeyAndInTheEditor) {
  const std::string keys = "{F1}{Right}{Right}{Enter}" +  // Automatic -> Do it yourself
                           Answer("((SK)(KS))a") +          // +5
                           "{F1}{Left}{Enter}" +            // -> Correct answer, while editing
                           Answer("((S(KS))K)abc") +        // +3, scored as Guided
                           "{Esc}";                         // at the third task
  Run(Automatic, keys);

  EXPECT_TRUE(leftThroughLessonPoint);
  EXPECT_EQ(score, 8);
  EXPECT_EQ(lesson.Mode, Guided);
  const int last = static_cast<int>(console.KeysRead()) - 1;
  EXPECT_EQ(TextAtKey(last, kFieldX, TaskY(3), 16), "S((BB)S)((Ka)b) ");  // a Guided start
  EXPECT_EQ(TextAtKey(last, kKeyLineX + 5, kKeyLineY, 8), "Esc Exit");
  EXPECT_EQ(TextAtKey(last, kScoreX, kScoreY, 2), "8 ");
  EXPECT_EQ(AttrAtKey(last, 74, 4), 0x00);  // the ScoreWindow's shadow, given at the first score
  ExpectScreenEmpty();
}

}  // namespace
}  // namespace cltutor
