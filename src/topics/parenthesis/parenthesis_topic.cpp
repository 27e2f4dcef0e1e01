#include "topics/parenthesis/parenthesis_topic.h"

#include "basics/cp866.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/engine_messages.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/engine_error_window.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_line_question.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

namespace {

// The screen: five windows, opened in this order.
enum class Role : std::size_t { Frame, Task, Message, Score, Key };

constexpr std::uint8_t kShadowColour = colour::Black;

constexpr std::array<WindowPlan, 5> kScreen = {{
    {.layout = {.Left = 3, .Top = 1, .Right = 75, .Bottom = 23,
              .TextFore = colour::White, .TextBack = colour::Blue,
              .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
              .FrameChars = kSingleFrame, .FrameFore = colour::White, .FrameBack = colour::Blue},
     .title = {" PARENTHESIS RESTORE "_cp866, " ВОССТАНОВЛЕНИЕ СКОБОК "_cp866}},
    {.layout = {.Left = 5, .Top = 3, .Right = 40, .Bottom = 19,
              .TextFore = colour::Yellow, .TextBack = colour::LightGrey,
              .CursorShown = false, .Wraps = true, .StartsHidden = false, .Framed = false,
              .FrameChars = kSingleFrame, .FrameFore = colour::Yellow, .FrameBack = colour::LightGrey},
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = {.Left = 48, .Top = 13, .Right = 73, .Bottom = 19,
              .TextFore = colour::LightGreen, .TextBack = colour::LightGrey,
              .CursorShown = false, .Wraps = true, .StartsHidden = true, .Framed = true,
              .FrameChars = kSingleFrame, .FrameFore = colour::Yellow, .FrameBack = colour::LightGrey},
     .title = {" Message ", " Сообщения "_cp866}},
    {.layout = {.Left = 63, .Top = 3, .Right = 73, .Bottom = 4,
              .TextFore = colour::LightGreen, .TextBack = colour::LightGrey,
              .CursorShown = false, .Wraps = true, .StartsHidden = true, .Framed = true,
              .FrameChars = kSingleFrame, .FrameFore = colour::Yellow, .FrameBack = colour::LightGrey},
     .title = {" Score ", " Баллы "_cp866}},
    {.layout = FramedKeyLine(9)},
}};

constexpr Bilingual kSameString = {"The same string", "Повтоp исходной стpоки"_cp866};

// Texts of the key line at the end of a set, each at its column.
constexpr KeyLineText kPressAnyKey = {
    {15, 5}, {"Press any key to exit", "Для завершения работы по теме нажмите любую клавишу"_cp866}};
constexpr KeyLineText kGoodBy = {
    {20, 4}, {"Good by, sorry", "Всего хоpошего, Вам бы еще чего-нибудь узнать"_cp866}};
constexpr KeyLineQuestion kMoreTasks = {
    .question = {{12, 12}, {"More Tasks ? ", "Хотите пpизовое задание ?"_cp866}},
    .answerColumn = {26, 39},
    .answer = {"Y", "Д"_cp866},
};

// The answer field on a task's row: 21 characters edited from column 14.
constexpr int kFieldColumn = 14;
constexpr std::uint16_t kFieldWidth = 21;
constexpr char kFieldMark = '\xB0';  // ░
constexpr int kFieldMarks = 22;
constexpr int kFieldBlanks = 23;
constexpr int kTaskColumn = 2;

// A set ending with a score above this earns the prize offer; at or below it
// the topic says good-bye.
constexpr std::int16_t kPrizeLimit = 20;

struct Run {
  LessonState& lesson;
  std::int16_t& score;
  ScreenWindows<kScreen.size()> screen{};
  std::uint16_t previousMode = Automatic;
  bool prizeTaken = false;
  const ParenthesisSet* set = &FirstSet;

  Window operator[](Role role) const { return screen[role]; }
  Language language() const { return lesson.Language; }
  std::uint16_t mode() const { return lesson.Mode; }  // read afresh at every decision
  ScreenModeMenu modeMenu() {
    return {ModeMenuKind::Parenthesis, screen[Role::Key], lesson, previousMode};
  }
};

// Blanks the answer field of a row and puts the cursor at its start.
void BlankField(int row) { cltutor::BlankField(kFieldColumn, row, kFieldBlanks); }

void WriteInField(int row, std::string_view text) {
  BlankField(row);
  WriteText(text);
}

void WriteOnKeyLine(const Run& run, const KeyLineText& text) {
  WriteOnKeyLine(run[Role::Key], text, run.language());
}

void WriteKeyHelp(const Run& run, void (*help)(Language)) {
  SelectWindow(run[Role::Key]);
  help(run.language());
  SelectWindow(run[Role::Task]);
}

// The tasks of the current set, each with its empty field.
void ListSet(const Run& run) {
  SelectWindow(run[Role::Task]);
  ClearWindow();
  for (std::size_t i = 0; i < run.set->size(); ++i) {
    const int row = 2 * static_cast<int>(i + 1);
    MoveCursor(kTaskColumn, row);
    WriteText(TextOf((*run.set)[i].Task));
    MoveCursor(kFieldColumn, row);
    WriteRepeated(kFieldMark, kFieldMarks);
  }
}

// The key that starts a set: F1 changes the mode first, Esc leaves the topic.
void AwaitStartKey(Run& run) {
  const KeyPress key = WaitForKey();
  if (key.scan == scan::Esc) run.screen.Leave();
  if (key.ch == 0 && key.scan == scan::F1) {
    run.modeMenu().Run();
    SelectWindow(run[Role::Task]);
  }
}

// Automatic mode: the program writes the full form; nothing is scored.
void ShowAnswer(Run& run, const ParenthesisExercise& exercise, int row) {
  if (run.previousMode != Automatic) WriteKeyHelp(run, WriteAnswerKeyHelp);
  SetTextColour(colour::LightGreen);
  WriteInField(row, TextOf(exercise.FullForm));
  HideWindow(run[Role::Score]);
  RemoveShadow(run[Role::Score]);
}

// The task typed again: a message with the blank-free copy.
void ShowSameString(const Run& run, const std::string& compact, int attempts) {
  RaiseWindow(run[Role::Message]);
  ClearWindow();
  MoveCursor(3, 2);
  WriteText(kSameString.In(run.language()));
  MoveCursor(3, 3);
  WriteText(compact);
  if (attempts == 1) AddShadow(run[Role::Message], kShadowColour);
}

// A syntax error: the reader's message stays; the cursor shows where it stopped.
void ShowFault(int row, std::uint16_t pos) { ShowFaultUntilKey(kFieldColumn + pos, row); }

// Points for a settled exercise: by mode, at the first or second attempt, or
// the penalty after two failures.
int PointsFor(std::uint16_t mode, int attempts) {
  if (mode == Guided) return attempts == 0 ? 3 : attempts == 1 ? 1 : -1;
  if (mode == DoItYourself) return attempts == 0 ? 5 : attempts == 1 ? 3 : -3;
  return 0;
}

// Guided and DoItYourself: attempts until the exercise is settled.
void WorkExercise(Run& run, const ParenthesisExercise& exercise, const TermNode* taskTerm,
                  int row) {
  WriteKeyHelp(run, WriteEditKeyHelp);
  ParenthesisText answer{};
  if (run.mode() == Guided) answer = exercise.StartText;
  SetTextColour(colour::LightGreen);
  const EditHooks hooks = TopicEditHooks([&run] { run.screen.Close(); }, run.modeMenu());

  for (int attempts = 0;; ++attempts) {
    if (attempts >= 2) {
      WriteInField(row, TextOf(exercise.FullForm));
      AddPoints(run.score, PointsFor(run.mode(), attempts));
      return;
    }
    BlankField(row);
    if (run.mode() == DoItYourself) answer = ParenthesisText{};
    ShowCursor();
    EditLine(answer, kFieldWidth, hooks);
    HideCursor();

    const AnswerCheck check = CheckAnswer(TextOf(answer), taskTerm, TextOf(exercise.Task));
    switch (check.verdict) {
      case AnswerVerdict::Empty:
        continue;
      case AnswerVerdict::SameAsTask:
        ShowSameString(run, check.compact, attempts + 1);
        SelectWindow(run[Role::Task]);
        continue;
      default:
        break;
    }
    RaiseWindow(run[Role::Message]);
    if (attempts == 0) AddShadow(run[Role::Message], kShadowColour);
    SelectWindow(run[Role::Task]);
    if (check.verdict == AnswerVerdict::Unreadable) {
      ShowFault(row, check.pos);
      continue;
    }
    if (check.verdict == AnswerVerdict::Wrong) {
      ShowEngineError(12, check.compact);
      SelectWindow(run[Role::Task]);
      continue;
    }
    BlankField(row);
    SetTextColour(colour::Red);
    WriteText(TextOf(answer));
    AddPoints(run.score, PointsFor(run.mode(), attempts));
    return;
  }
}

void WorkSet(Run& run) {
  for (std::size_t i = 0; i < run.set->size(); ++i) {
    const ParenthesisExercise& exercise = (*run.set)[i];
    const int row = 2 * static_cast<int>(i + 1);
    HideWindow(run[Role::Message]);
    RemoveShadow(run[Role::Message]);
    // The window is raised again for every reading; a message of an earlier
    // exercise must not show beside this one's answer.
    SelectWindow(run[Role::Message]);
    ClearWindow();
    // No term outlives its exercise.
    const TermStoreScope exerciseNodes;
    const TermReading task = ReadTerm(exercise.Task);
    SelectWindow(run[Role::Task]);
    if (run.mode() == Automatic) {
      ShowAnswer(run, exercise, row);
      continue;
    }
    WorkExercise(run, exercise, task.term, row);
    ShowScore(run[Role::Score], run.score, kExerciseScoreColumn, run.previousMode, kShadowColour);
    SelectWindow(run[Role::Task]);
  }
}

// The end of a set; true when the prize set is to follow.
bool EndOfSet(Run& run) {
  if (run.mode() == Automatic) {
    WriteOnKeyLine(run, kPressAnyKey);
    WaitForKey();
    return false;
  }
  if (run.score <= kPrizeLimit) {
    WriteOnKeyLine(run, kGoodBy);
    WaitForKey();
    return false;
  }
  if (run.prizeTaken || !AnswersYes(run[Role::Key], kMoreTasks, run.language())) {
    WaitForKey();
    return false;
  }
  run.prizeTaken = true;
  SelectWindow(run[Role::Key]);
  WriteEditKeyHelp(run.language());
  run.set = &PrizeSet;
  return true;
}

}  // namespace

void ParenthesisTopic(LessonState& lesson, std::int16_t& topicScore) {
  Run run{.lesson = lesson, .score = topicScore};
  run.screen.Open(kScreen, lesson.Language);
  WriteEditKeyHelp(lesson.Language);
  const EngineErrorWindow errors(run[Role::Message], lesson.Language);
  InitTermStore();
  topicScore = 0;

  do {
    ListSet(run);
    AwaitStartKey(run);
    WorkSet(run);
  } while (EndOfSet(run));

  run.screen.Close();
  const std::uint16_t mode = run.mode();
  ShowGradeWindow(lesson.Language, topicScore, kParenthesisThresholds,
                  mode == Guided || mode == DoItYourself);
}

}  // namespace cltutor
