#include "topics/step/step_topic.h"

#include <array>
#include <string>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "basics/recovery_points.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/engine_error_window.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"
#include "topics/step/step_hint.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

namespace {

// The screen: six windows, opened in this order.
enum class Role : std::size_t { Grid, Task, Message, Score, Comb, Rule };

constexpr std::uint8_t kShadowColour = colour::Black;

constexpr WindowSpec CyanBox(std::uint16_t left, std::uint16_t top, std::uint16_t right,
                             std::uint16_t bottom, std::uint8_t fore) {
  return {.Left = left, .Top = top, .Right = right, .Bottom = bottom,
          .TextFore = fore, .TextBack = colour::Cyan,
          .CursorShown = true, .Wraps = true, .StartsHidden = false, .Framed = true,
          .FrameChars = kDoubleFrame, .FrameFore = fore, .FrameBack = colour::Cyan};
}

constexpr std::array<char, 9> kGridFrame = {
    '\xDA', '\xC2', '\xBF', '\xC3', '\xB4', '\xC0', '\xC1', '\xD9', '\0'};  // ┌┬┐├┤└┴┘
constexpr char kGridCross = '\xC5';  // ┼

constexpr std::array<WindowPlan, 6> kScreen = {{
    {.layout = {.Left = 3, .Top = 1, .Right = 75, .Bottom = 23,
              .TextFore = colour::White, .TextBack = colour::LightGrey,
              .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
              .FrameChars = kGridFrame, .FrameFore = colour::White, .FrameBack = colour::LightGrey}},
    {.layout = CyanBox(5, 8, 40, 20, colour::Black),
     .title = {" Step reduce ", " Выполнить шаг редукции "_cp866},
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = CyanBox(5, 3, 40, 5, colour::White),
     .title = {" Message ", " Сообщения "_cp866},
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = CyanBox(62, 3, 72, 5, colour::White),
     .title = {" Score ", " Баллы "_cp866},
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = CyanBox(62, 9, 70, 11, colour::White),
     .title = {" Comb ", " Комб "_cp866},
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = {.Left = 46, .Top = 16, .Right = 73, .Bottom = 19,
              .TextFore = colour::Magenta, .TextBack = colour::LightGrey,
              .CursorShown = true, .Wraps = true, .StartsHidden = true, .Framed = true,
              .FrameChars = kDoubleFrame, .FrameFore = colour::Magenta, .FrameBack = colour::LightGrey},
     .title = {" Rule ", " Пpавило "_cp866}},
}};

constexpr Bilingual kMyAnswer = {"It\"s my answer", "Эту задачу pешала Я"_cp866};
constexpr Bilingual kAlsoMyAnswer = {"It\"s also my answer", "Эту задачу pешала тоже Я"_cp866};
constexpr Bilingual kAbsolutelyGreat = {"Absolutely great", "Замечательно"_cp866};
constexpr Bilingual kNotBad = {"Not bad", "Неплохо"_cp866};

constexpr int kRedexColumn = 4;
constexpr int kFieldColumn = 18;
constexpr std::uint16_t kFieldWidth = 15;
constexpr int kFirstRow = 2;
constexpr int kLetterColumn = 4;
constexpr int kProgramMessageColumn = 5;
constexpr int kPraiseColumn = 3;

constexpr int kRightAtOnce = 5;
constexpr int kRightAfterHint = 2;
constexpr int kProgramAnswers = -2;

struct Run {
  LessonState& lesson;
  std::int16_t& score;
  ScreenWindows<kScreen.size()> screen{};
  bool ended = false;  // Esc in the editor: both loops stop

  Window operator[](Role role) const { return screen[role]; }
  Language language() const { return lesson.Language; }
};

// The state of one drawn combinator.
struct CombinatorRun {
  int row = kFirstRow;
  int picksLeft = 0;
  bool solved = false;
  bool demonstrationPending = false;
};

enum class Answer : std::uint8_t { Unreadable, Failed, Right, Esc };

// Blanks the answer field of a row and puts the cursor at its start.
void BlankField(int row) { cltutor::BlankField(kFieldColumn, row, kFieldWidth); }

void WriteMessage(const Run& run, int column, const Bilingual& text) {
  SelectWindow(run[Role::Message]);
  ClearWindow();
  MoveCursor(column, 1);
  WriteText(text.In(run.language()));
}

void OpenScreen(Run& run) {
  run.screen.Open(kScreen, run.language());
  SelectWindow(run[Role::Grid]);
  for (int row = 1; row <= InnerHeight(run[Role::Grid]); ++row) {
    MoveCursor(1, row);
    WriteRepeated(kGridCross, InnerWidth(run[Role::Grid]));
  }
}

// The program writes the reduct; a demonstration goes on without a key.
void ProgramAnswers(Run& run, const CombinatorRun& combinator, const StepExercise& exercise) {
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::White);
  SetTextBackground(colour::Cyan);
  BlankField(combinator.row);
  WriteText(TextOf(exercise.Reduct));
  AddPoints(run.score, kProgramAnswers);
  if (combinator.demonstrationPending) {
    WriteMessage(run, kProgramMessageColumn, kAlsoMyAnswer);
  } else {
    WriteMessage(run, kProgramMessageColumn, kMyAnswer);
    WaitForKey();
  }
  HideWindow(run[Role::Rule]);
  RemoveShadow(run[Role::Rule]);
}

// An empty or wrong answer: the hint, typed into the raised rule window.
void ShowHint(const Run& run, const StepExercise& exercise, int failures) {
  RaiseWindow(run[Role::Rule]);
  ClearWindow();
  ShowStepHint(exercise.Redex);
  if (failures == 1) AddShadow(run[Role::Rule], kShadowColour);
  SelectWindow(run[Role::Task]);
}

Answer StudentAnswers(const Run& run, int row, const TermNode* reduct) {
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::White);
  SetTextBackground(colour::Magenta);
  BlankField(row);
  StepText answer{};
  try {
    EditLine(answer, kFieldWidth);  // Esc closes no window here; F1 is ignored
  } catch (const LessonPointJump&) {
    return Answer::Esc;
  }
  SelectWindow(run[Role::Message]);
  const AnswerCheck check = CheckAnswer(TextOf(answer), reduct);
  switch (check.verdict) {
    case AnswerVerdict::Unreadable: return Answer::Unreadable;
    case AnswerVerdict::Right: return Answer::Right;
    default: return Answer::Failed;
  }
}

// Attempts at one exercise until it is settled or the student leaves.
void WorkExercise(Run& run, CombinatorRun& combinator, const StepExercise& exercise) {
  const TermStoreScope exerciseNodes;
  SelectWindow(run[Role::Task]);
  MoveCursor(kRedexColumn, combinator.row);
  WriteText(TextOf(exercise.Redex));
  const TermReading reduct = ReadTerm(exercise.Reduct);
  int failures = 0;
  for (;;) {
    if (failures >= 2 || combinator.demonstrationPending) {
      ProgramAnswers(run, combinator, exercise);
      return;
    }
    switch (StudentAnswers(run, combinator.row, reduct.term)) {
      case Answer::Unreadable:
        continue;  // the reader's message is shown; it costs nothing
      case Answer::Failed:
        ShowHint(run, exercise, ++failures);
        continue;
      case Answer::Right:
        combinator.solved = true;
        AddPoints(run.score, failures == 0 ? kRightAtOnce : kRightAfterHint);
        WriteMessage(run, kPraiseColumn, failures == 0 ? kAbsolutelyGreat : kNotBad);
        return;
      case Answer::Esc:
        combinator.picksLeft = 0;
        run.ended = true;
        return;
    }
  }
}

void AfterExercise(const Run& run, CombinatorRun& combinator) {
  SelectWindow(run[Role::Score]);
  WriteScore(run.score, kExerciseScoreColumn);
  SelectWindow(run[Role::Task]);
  SetTextColour(colour::Black);
  SetTextBackground(colour::Cyan);
  if (!combinator.solved) {
    combinator.demonstrationPending = !combinator.demonstrationPending;
    combinator.row += 2;
  }
}

void WorkCombinator(Run& run, CombinatorExercises entry) {
  SelectWindow(run[Role::Comb]);
  ClearWindow();
  MoveCursor(kLetterColumn, 1);
  WriteChar(entry.Letter);
  SelectWindow(run[Role::Task]);
  ClearWindow();
  CombinatorRun combinator{.picksLeft = entry.ExercisesPerCombinator};
  while (combinator.picksLeft > 0 && !combinator.solved && !entry.Exercises.empty()) {
    const StepExercise exercise = PickByIndex(entry.Exercises);
    --combinator.picksLeft;
    WorkExercise(run, combinator, exercise);
    AfterExercise(run, combinator);
  }
}

// A file the topic cannot work with: its first fault, until a key.
void ShowFaultyFile(const ExerciseFault& fault, Language language) {
  constexpr WindowSpec kNotice = {
      .Left = 3, .Top = 9, .Right = 76, .Bottom = 15,
      .TextFore = colour::White, .TextBack = colour::Red,
      .CursorShown = false, .Wraps = true, .StartsHidden = false, .Framed = true,
      .FrameChars = kDoubleFrame, .FrameFore = colour::White, .FrameBack = colour::Red};
  constexpr Bilingual kFaulty = {"The exercise file \"cmb.txt\" is faulty, line ",
                                 "В файле упражнений \"cmb.txt\" ошибка, строка "_cp866};
  constexpr Bilingual kPressAnyKey = {"Press any key.", "Нажмите любую клавишу."_cp866};
  Window notice = OpenWindow(kNotice);
  MoveCursor(2, 1);
  WriteText(kFaulty.In(language));
  WriteText(std::to_string(fault.Line) + ":");
  MoveCursor(2, 2);
  WriteText(fault.Text);
  MoveCursor(2, 5);
  WriteText(kPressAnyKey.In(language));
  WaitForKey();
  CloseWindow(notice);
}

}  // namespace

void StepTopic(LessonState& lesson, std::int16_t& topicScore) {
  StepExercises exercises = ReadStepExercises();
  InitTermStore();
  if (const auto faults = FindTopicFaults(exercises, lesson.Language); !faults.empty()) {
    ShowFaultyFile(faults.front(), lesson.Language);
    return;
  }
  Run run{.lesson = lesson, .score = topicScore};
  OpenScreen(run);
  const EngineErrorWindow errors(run[Role::Message], lesson.Language);
  InitCombinators();
  topicScore = 0;
  Randomize();
  SelectWindow(run[Role::Score]);
  WriteScore(topicScore, kExerciseScoreColumn);

  for (std::size_t left = kCombinatorsPerRun; left > 0 && !run.ended; --left)
    WorkCombinator(run, PickByIndex(exercises.Combinators));

  run.screen.Close();
  ShowGradeWindow(lesson.Language, topicScore, kStepThresholds, /*withResult=*/true);
}

}  // namespace cltutor
