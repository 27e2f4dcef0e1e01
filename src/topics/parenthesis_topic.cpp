#include "topics/parenthesis_topic.h"

#include "screen/cp866.h"
#include "screen/key_help.h"
#include "screen/line_editor.h"
#include "screen/mode_menu.h"
#include "screen/window_effects.h"
#include "terms/engine_messages.h"
#include "terms/term_model.h"

namespace cltutor {

namespace {

using namespace parenthesis_screen;

constexpr auto kFrameTitleEnglish = Cp866(" PARENTHESIS RESTORE ");
constexpr auto kFrameTitleRussian = Cp866(" ВОССТАНОВЛЕНИЕ СКОБОК ");
constexpr auto kMessageTitleEnglish = Cp866(" Message ");
constexpr auto kMessageTitleRussian = Cp866(" Сообщения ");
constexpr auto kScoreTitleEnglish = Cp866(" Score ");
constexpr auto kScoreTitleRussian = Cp866(" Баллы ");

constexpr auto kSameEnglish = Cp866("The same string");
constexpr auto kSameRussian = Cp866("Повтоp исходной стpоки");
constexpr auto kExitEnglish = Cp866("Press any key to exit");
constexpr auto kExitRussian = Cp866("Для завершения работы по теме нажмите любую клавишу");
constexpr auto kGoodByEnglish = Cp866("Good by, sorry");
constexpr auto kGoodByRussian = Cp866("Всего хоpошего, Вам бы еще чего-нибудь узнать");
constexpr auto kMoreEnglish = Cp866("More Tasks ? ");
constexpr auto kMoreRussian = Cp866("Хотите пpизовое задание ?");
constexpr auto kYesEnglish = Cp866("Y");
constexpr auto kYesRussian = Cp866("Д");

constexpr char kFieldMark = '\xB0';  // ░
constexpr int kFieldMarks = 22;
constexpr int kFieldBlanks = 23;
constexpr int kTaskColumn = 2;

constexpr std::uint8_t kLightGreen = 10;
constexpr std::uint8_t kRed = 4;

// A set ending with a score above this earns the prize offer; at or below it
// the topic says good-bye.
constexpr std::int16_t kPrizeLimit = 20;

// Positions of the windows in the screen's array, in the order they open.
enum Role : std::size_t { kFrame, kTask, kMessage, kScore, kKey, kRoleCount };

struct Run {
  LessonState& lesson;
  std::int16_t& score;
  std::array<Window, kRoleCount> windows{};
  std::uint16_t previousMode = Automatic;
  bool prizeTaken = false;
  const ParenthesisSet* set = &FirstSet;

  Window task() const { return windows[kTask]; }
  Window message() const { return windows[kMessage]; }
  Window scoreWindow() const { return windows[kScore]; }
  Window keyLine() const { return windows[kKey]; }
  bool english() const { return lesson.Language == Language::English; }
  std::uint16_t mode() const { return lesson.Mode; }  // read afresh at every decision
};

// Hands the engine its error window for as long as the screen is up.
struct EngineWindowBinding {
  EngineWindowBinding(const EngineWindowBinding&) = delete;
  EngineWindowBinding& operator=(const EngineWindowBinding&) = delete;
  EngineWindowBinding(Window messageWindow, Language language) {
    SetEngineErrorWindow(messageWindow);
    SetEngineLanguage(language);
  }
  ~EngineWindowBinding() { SetEngineErrorWindow(Window{}); }
};

void OpenScreen(Run& run) {
  const bool english = run.english();
  run.windows[kFrame] = OpenWindow(kFrameWindow);
  SetWindowTitle(run.windows[kFrame], english ? kFrameTitleEnglish.view() : kFrameTitleRussian.view(), 2);
  run.windows[kTask] = OpenShadowed(kTaskWindow, kShadowColour);
  run.windows[kMessage] = OpenWindow(kMessageWindow);
  SetWindowTitle(run.windows[kMessage],
                 english ? kMessageTitleEnglish.view() : kMessageTitleRussian.view(), 2);
  run.windows[kScore] = OpenWindow(kScoreWindow);
  SetWindowTitle(run.windows[kScore], english ? kScoreTitleEnglish.view() : kScoreTitleRussian.view(),
                 2);
  run.windows[kKey] = OpenWindow(kKeyLine);
  WriteEditKeyHelp(run.lesson.Language);
}

void CloseScreen(Run& run) {
  CloseWithShadows(run.windows);
  SetEngineErrorWindow(Window{});
}

[[noreturn]] void Leave(Run& run) {
  SetEngineErrorWindow(Window{});
  LeaveTopic(run.windows);
}

void AddToScore(Run& run, int points) {
  run.score = static_cast<std::int16_t>(run.score + points);
}

// Blanks the answer field of a row and puts the cursor at its start.
void BlankField(int row) {
  MoveCursor(kFieldColumn, row);
  WriteRepeated(' ', kFieldBlanks);
  MoveCursor(kFieldColumn, row);
}

void WriteInField(int row, std::string_view text) {
  BlankField(row);
  WriteText(text);
}

// The tasks of the current set, each with its empty field.
void ListSet(const Run& run) {
  SelectWindow(run.task());
  ClearWindow();
  for (std::size_t i = 0; i < run.set->size(); ++i) {
    const int row = 2 * static_cast<int>(i + 1);
    MoveCursor(kTaskColumn, row);
    WriteText(TextOf((*run.set)[i].Task));
    MoveCursor(kFieldColumn, row);
    WriteRepeated(kFieldMark, kFieldMarks);
  }
}

void RunScreenModeMenu(Run& run) {
  RunModeMenu(ModeMenuKind::Parenthesis, run.keyLine(), run.lesson.Language, run.lesson.Mode,
              run.previousMode);
}

// The key that starts a set: F1 changes the mode first, Esc leaves the topic.
void AwaitStartKey(Run& run) {
  const KeyPress key = WaitForKey();
  if (key.scan == scan::Esc) Leave(run);
  if (key.ch == 0 && key.scan == scan::F1) {
    RunScreenModeMenu(run);
    SelectWindow(run.task());
  }
}

// Automatic mode: the program writes the full form; nothing is scored.
void ShowAnswer(Run& run, const ParenthesisExercise& exercise, int row) {
  if (run.previousMode != Automatic) {
    SelectWindow(run.keyLine());
    WriteAnswerKeyHelp(run.lesson.Language);
    SelectWindow(run.task());
  }
  SetTextColour(kLightGreen);
  WriteInField(row, TextOf(exercise.FullForm));
  HideWindow(run.scoreWindow());
  RemoveShadow(run.scoreWindow());
}

// Guided and DoItYourself: attempts until the exercise is settled.
void WorkExercise(Run& run, const ParenthesisExercise& exercise, const TermNode* taskTerm,
                  int row) {
  SelectWindow(run.keyLine());
  WriteEditKeyHelp(run.lesson.Language);
  SelectWindow(run.task());
  ParenthesisText answer{};
  if (run.mode() == Guided) answer = exercise.StartText;
  int attempts = 0;
  SetTextColour(kLightGreen);

  const EditHooks hooks{
      .closeWindows = [&run] { CloseScreen(run); },
      .runModeMenu = [&run] { RunScreenModeMenu(run); },
      .keyLine = run.keyLine(),
      .language = run.lesson.Language,
  };

  for (;;) {
    if (attempts >= 2) {
      WriteInField(row, TextOf(exercise.FullForm));
      AddToScore(run, run.mode() == Guided ? -1 : run.mode() == DoItYourself ? -3 : 0);
      return;
    }
    BlankField(row);
    if (run.mode() == DoItYourself) answer = ParenthesisText{};
    ShowCursor();
    EditLine(answer, kFieldWidth, hooks);
    HideCursor();

    if (TextOf(answer).empty()) {
      ++attempts;
      continue;
    }
    const ParenthesisText copy = StripBlanks(answer);

    if (TextOf(copy) == TextOf(exercise.Task)) {
      ++attempts;
      RaiseWindow(run.message());
      ClearWindow();
      MoveCursor(3, 2);
      WriteText(run.english() ? kSameEnglish.view() : kSameRussian.view());
      MoveCursor(3, 3);
      WriteText(TextOf(copy));
      if (attempts == 1) AddShadow(run.message(), kShadowColour);
      SelectWindow(run.task());
      continue;
    }

    RaiseWindow(run.message());
    const TermReading reading = ReadTerm(copy);
    if (attempts == 0) AddShadow(run.message(), kShadowColour);
    SelectWindow(run.task());

    if (!reading.readable) {
      // The reader's message stays; the cursor shows where it stopped.
      ++attempts;
      MoveCursor(kFieldColumn + reading.pos, row);
      ShowCursor();
      WaitForKey();
      HideCursor();
      continue;
    }
    if (!TermsEqual(taskTerm, reading.term)) {
      ShowEngineError(12, TextOf(copy));
      SelectWindow(run.task());
      ++attempts;
      continue;
    }

    BlankField(row);
    SetTextColour(kRed);
    WriteText(TextOf(answer));
    if (run.mode() == Guided) AddToScore(run, attempts == 0 ? 3 : 1);
    if (run.mode() == DoItYourself) AddToScore(run, attempts == 0 ? 5 : 3);
    return;
  }
}

void WorkSet(Run& run) {
  for (std::size_t i = 0; i < run.set->size(); ++i) {
    const ParenthesisExercise& exercise = (*run.set)[i];
    const int row = 2 * static_cast<int>(i + 1);
    HideWindow(run.message());
    RemoveShadow(run.message());
    // The window is raised again for every reading; a message of an earlier
    // exercise must not show beside this one's answer.
    SelectWindow(run.message());
    ClearWindow();
    // No term outlives its exercise: a fresh store for each one, so that long
    // wrong answers earlier in the run cannot use up the nodes of a later one.
    InitTermStore();
    const TermReading task = ReadTerm(exercise.Task);
    SelectWindow(run.task());
    if (run.mode() == Automatic) {
      ShowAnswer(run, exercise, row);
      continue;
    }
    WorkExercise(run, exercise, task.term, row);
    ShowScore(run.scoreWindow(), run.score, kExerciseScoreColumn, run.previousMode, kShadowColour);
    SelectWindow(run.task());
  }
}

void WriteOnKeyLine(const Run& run, int column, std::string_view text) {
  SelectWindow(run.keyLine());
  ClearWindow();
  MoveCursor(column, 1);
  WriteText(text);
}

// The prize offer: true when the student answers with the upper-case letter.
bool AcceptsPrizeTasks(const Run& run) {
  const bool english = run.english();
  WriteOnKeyLine(run, 12, english ? kMoreEnglish.view() : kMoreRussian.view());
  const int letterColumn = english ? 26 : 39;
  const std::string_view yes = english ? kYesEnglish.view() : kYesRussian.view();
  MoveCursor(letterColumn, 1);
  WriteText(yes);
  MoveCursor(letterColumn, 1);
  const char typed = static_cast<char>(ReadKey());
  PutText(letterColumn, 1, std::string_view(&typed, 1), 1);
  if (typed == 0) DiscardPendingKey();
  return typed == yes.front();
}

// The end of a set; true when the prize set is to follow.
bool EndOfSet(Run& run) {
  if (run.mode() == Automatic) {
    WriteOnKeyLine(run, run.english() ? 15 : 5,
                   run.english() ? kExitEnglish.view() : kExitRussian.view());
    WaitForKey();
    return false;
  }
  if (run.score <= kPrizeLimit) {
    WriteOnKeyLine(run, run.english() ? 20 : 4,
                   run.english() ? kGoodByEnglish.view() : kGoodByRussian.view());
    WaitForKey();
    return false;
  }
  if (run.prizeTaken) {
    WaitForKey();
    return false;
  }
  if (!AcceptsPrizeTasks(run)) {
    WaitForKey();
    return false;
  }
  run.prizeTaken = true;
  SelectWindow(run.keyLine());
  WriteEditKeyHelp(run.lesson.Language);
  run.set = &PrizeSet;
  return true;
}

}  // namespace

void ParenthesisTopic(LessonState& lesson, std::int16_t& topicScore) {
  Run run{.lesson = lesson, .score = topicScore};
  OpenScreen(run);
  const EngineWindowBinding binding(run.message(), lesson.Language);
  InitTermStore();
  topicScore = 0;
  run.set = &FirstSet;
  run.previousMode = Automatic;

  do {
    ListSet(run);
    AwaitStartKey(run);
    WorkSet(run);
  } while (EndOfSet(run));

  CloseScreen(run);
  const std::uint16_t mode = run.mode();
  ShowGradeWindow(lesson.Language, topicScore, kParenthesisThresholds,
                  mode == Guided || mode == DoItYourself);
}

}  // namespace cltutor
