#include "topics/parenthesis/parenthesis_topic.h"

#include <array>
#include <optional>
#include <span>

#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/engine_messages.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/answer_loop.h"
#include "topics/kit/fields.h"
#include "topics/kit/given_exercise.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_line_question.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/topic_run.h"
#include "topics/parenthesis/parenthesis_one_exercise.h"
#include "topics/parenthesis/parenthesis_screen.h"

namespace cltutor {

namespace parenthesis {
namespace {

struct Run : TopicRun<Role, kScreen.size()> {
  bool prizeTaken = false;
  std::span<const ParenthesisExercise> set = FirstSet;
  MistakeNote mistake{};  // on the free row under the answer
};

// Why a wrong answer is wrong goes on the free row just under its field.
constexpr MistakePlace MistakeRowUnder(int row) {
  return {.column = kTaskColumn, .row = row + 1, .width = kMistakeWidth, .rows = 1};
}

// The points of a settled exercise, by the mode in force when it is settled.
constexpr PointsPolicy kGuidedPoints = {.firstTry = 3, .laterTry = 1, .programAnswered = -1};
constexpr PointsPolicy kYourselfPoints = {.firstTry = 5, .laterTry = 3, .programAnswered = -3};

int PointsFor(ExerciseMode mode, AnswerOutcome outcome) {
  if (mode == ExerciseMode::Guided) return kGuidedPoints.For(outcome);
  if (mode == ExerciseMode::DoItYourself) return kYourselfPoints.For(outcome);
  return 0;
}

// Blanks the answer field of a row and puts the cursor at its start.
void BlankField(int row) { cltutor::BlankField(kFieldColumn, row, kFieldBlanks); }

void WriteInField(int row, std::string_view text) {
  BlankField(row);
  WriteText(text);
}

// The tasks of the current set, each with its empty field; no message of
// the set before stays in view.
void ListSet(const Run& run) {
  HideWithShadow(run[Role::Message]);
  SelectWindow(run[Role::Task]);
  ClearWindow();
  for (std::size_t i = 0; i < run.set.size(); ++i) {
    const int row = 2 * static_cast<int>(i + 1);
    MoveCursor(kTaskColumn, row);
    WriteText(TextOf(run.set[i].Task));
    MoveCursor(kFieldColumn, row);
    WriteRepeated(kFieldMark, kFieldMarks);
  }
}

// The key that starts a set: F1 changes the mode first, Esc leaves the topic.
void AwaitStartKey(Run& run) {
  const KeyPress key = WaitForKey();
  run.typedAhead.Keep(key);  // a character typed to start goes into the first answer
  if (key.scan == scan::Esc) run.screen.Leave();
  if (key.ch == 0 && key.scan == scan::F1) {
    run.modeMenu().Run();
    SelectWindow(run[Role::Task]);
  }
}

// Automatic mode: the program writes the full form; nothing is scored.
void ShowAnswer(Run& run, const ParenthesisExercise& exercise, int row) {
  if (!run.previousMode.Untouched()) {
    run.WriteKeyHelp(WriteAnswerKeyHelp);
    SelectWindow(run[Role::Task]);
  }
  SetTextColour(colour::LightGreen);
  WriteInField(row, TextOf(exercise.FullForm));
  HideWithShadow(run[Role::Score]);
  TellShownAnswer(run.lesson, std::string(TextOf(exercise.Task)), std::string(TextOf(exercise.FullForm)));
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
  SelectWindow(run[Role::Task]);
}

// A judged answer brings the message window up, with its shadow the first
// time; the task window stays current.
void RaiseMessage(const Run& run, int attempt) {
  RaiseWindow(run[Role::Message]);
  if (attempt == 0) AddShadow(run[Role::Message], kShadowColour);
  SelectWindow(run[Role::Task]);
}

// What a failed attempt shows: nothing for an empty answer, the task typed
// again, the reader's fault at the cursor, or the wrong-term message.
void ShowFailure(Run& run, const AnswerCheck& check, std::string_view typed, int failures,
                 int row) {
  switch (check.verdict) {
    case AnswerVerdict::Empty:
      return;
    case AnswerVerdict::SameAsTask:
      ShowSameString(run, check.compact, failures);
      return;
    default:
      break;
  }
  RaiseMessage(run, failures - 1);
  if (check.verdict == AnswerVerdict::Unreadable) {
    run.AwaitAtFault(typed, check.pos, kFieldColumn, row);
    return;
  }
  ShowEngineError(engine_error::kWrongParentheses, check.compact);
  SelectWindow(run[Role::Task]);
  if (check.diagnosis) run.mistake.Show(*check.diagnosis, run.language());
}

// Guided and DoItYourself: attempts until the exercise is settled.
AnswerOutcome WorkExercise(Run& run, const ParenthesisExercise& exercise, const TermNode* taskTerm,
                           int row) {
  run.WriteEditKeyHelp();
  SelectWindow(run[Role::Task]);
  ParenthesisText answer{};
  if (run.mode() == ExerciseMode::Guided) answer = exercise.StartText;
  SetTextColour(colour::LightGreen);
  const EditHooks editHooks = run.editHooks();
  AnswerTrace trace(run.lesson, std::string(TextOf(exercise.Task)), std::string(TextOf(exercise.FullForm)),
                    [&run](AnswerOutcome outcome) { return PointsFor(run.mode(), outcome); });

  const AnswerHooks hooks = {
      .read =
          [&](int) {
            BlankField(row);
            if (run.mode() == ExerciseMode::DoItYourself) answer = ParenthesisText{};
            ShowCursor();
            run.Edit(answer, kFieldWidth, editHooks);
            HideCursor();
            run.mistake.Clear();
            run.mistake.place = MistakeRowUnder(row);
            ClearMessageWindow(run[Role::Message]);  // the last judgement goes
            return CheckAnswer(TextOf(answer), taskTerm, TextOf(exercise.Task));
          },
      .diagnose =
          [&](const AnswerCheck& check) {
            return DiagnoseText(StepKind::Parenthesisation, taskTerm, taskTerm, check.compact);
          },
      .failed =
          [&](const AnswerCheck& check, int failures) {
            ShowFailure(run, check, TextOf(answer), failures, row);
          },
      .right =
          [&](const AnswerCheck&, int failures) {
            RaiseMessage(run, failures);
            BlankField(row);
            SetTextColour(colour::Red);
            WriteText(TextOf(answer));
          },
      .programAnswers = [&] { WriteInField(row, TextOf(exercise.FullForm)); },
  };
  const AnswerOutcome outcome = RunAnswerAttempts(hooks, {}, trace);
  AddPoints(run.score, PointsFor(run.mode(), outcome));
  return outcome;
}

// The i-th exercise of the set, by the mode in force; none in Automatic mode.
std::optional<AnswerOutcome> WorkListed(Run& run, std::size_t i) {
  const ParenthesisExercise& exercise = run.set[i];
  const int row = 2 * static_cast<int>(i + 1);
  HideWithShadow(run[Role::Message]);
  // The window is raised again for every reading; a message of an earlier
  // exercise must not show beside this one's answer.
  SelectWindow(run[Role::Message]);
  ClearWindow();
  // No term outlives its exercise.
  const TermStoreScope exerciseNodes;
  const TermReading task = ReadTerm(exercise.Task);
  SelectWindow(run[Role::Task]);
  if (run.mode() == ExerciseMode::Automatic) {
    ShowAnswer(run, exercise, row);
    return std::nullopt;
  }
  const AnswerOutcome outcome = WorkExercise(run, exercise, task.term, row);
  ShowScore(run[Role::Score], run.score, kExerciseScoreColumn, run.previousMode, kShadowColour);
  SelectWindow(run[Role::Task]);
  return outcome;
}

void WorkSet(Run& run) {
  for (std::size_t i = 0; i < run.set.size(); ++i) WorkListed(run, i);
}

// The end of a set; true when the prize set is to follow.
bool EndOfSet(Run& run) {
  if (run.mode() == ExerciseMode::Automatic) {
    WriteOnKeyLine(run[Role::Key], kPressAnyKey, run.language());
    WaitForKey();
    return false;
  }
  if (run.score <= kPrizeLimit) {
    WriteOnKeyLine(run[Role::Key], kGoodBy, run.language());
    WaitForKey();
    return false;
  }
  if (run.prizeTaken || !AnswersYes(run[Role::Key], kMoreTasks, run.language())) {
    WaitForKey();
    return false;
  }
  run.prizeTaken = true;
  run.WriteEditKeyHelp();
  run.set = PrizeSet;
  return true;
}

}  // namespace
}  // namespace parenthesis

void ParenthesisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  using namespace parenthesis;
  Run run{{topic, lesson, topicScore}};
  run.Open(kScreen);
  WriteEditKeyHelp(lesson.Language);
  run.Begin(Role::Message, CombinatorStart::Kept);
  run.mistake = {.window = run[Role::Task], .place = {}, .plain = lesson.Plain};

  do {
    ListSet(run);
    AwaitStartKey(run);
    WorkSet(run);
  } while (EndOfSet(run));

  run.screen.Close();
  const ExerciseMode mode = run.mode();
  run.ShowGrade(mode == ExerciseMode::Guided || mode == ExerciseMode::DoItYourself);
}

static_assert(kGivenParenthesisTaskWidth == parenthesis::kFieldColumn - parenthesis::kTaskColumn);

GivenOutcome ParenthesisOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                                    const GivenExercise& given) {
  using namespace parenthesis;
  Run run{{topic, lesson, score}};
  const std::int16_t carried = score;
  run.Open(kScreen);
  run.WriteEditKeyHelp();
  run.Begin(Role::Message, CombinatorStart::Kept);
  score = carried;
  run.mistake = {.window = run[Role::Task], .place = {}, .plain = lesson.Plain};
  const GivenLines lines(given);
  const std::array<ParenthesisExercise, 1> one = {
      parenthesis_detail::Exercise(given.task, given.answer, given.task)};
  run.set = one;
  ListSet(run);
  const std::optional<AnswerOutcome> outcome = WorkListed(run, 0);
  run.AwaitKey();
  run.screen.Close();
  return {.passed = outcome && outcome->right, .points = score - carried};
}

}  // namespace cltutor
