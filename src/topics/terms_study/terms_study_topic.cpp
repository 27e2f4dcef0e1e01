#include "topics/terms_study/terms_study_topic.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "basics/fixed_text.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/answer_loop.h"
#include "topics/kit/fields.h"
#include "topics/kit/given_exercise.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/key_help.h"
#include "topics/kit/topic_run.h"
#include "topics/terms_study/list_pointer.h"
#include "topics/terms_study/study_one_exercise.h"
#include "topics/terms_study/study_screen.h"

namespace cltutor {

namespace terms_study {
namespace {

// The term after a step and a typed answer: 30 characters.
constexpr std::size_t kLineSize = 30;
using LineText = FixedText<kLineSize>;

constexpr int kLineColumn = 2;
constexpr PointsPolicy kPoints = {.firstTry = 5, .laterTry = 3, .programAnswered = -3};

struct Run : TopicRun<Role, kScreenWindowCount> {
  const StudyPlan& plan;
  Menu list{};
  std::uint16_t selected = 0;
  bool programAnswered = false;  // the program answered a step of the exercise
  MistakeNote mistake{};  // on the FrameWindow's free row under the RuleWindow

  void Close() { CloseStudyScreen(screen, list); }
};

// One exercise being worked: its term, changed in place by every step.
struct Exercise {
  TermNode* term = nullptr;
  int line = 1;  // the AnswerWindow row of the current step
  char rule = 0;
  LineText termText{};
  const TermNode* before = nullptr;  // the term before the step, as the engine shares it
  std::string beforeText{};          // the same in lambda form, for the answer log
};


void WriteLine(std::span<const char> text) {
  WriteText(std::string_view(text.data(), text.size()));
}

// The list until Enter (true) or Esc; F1 changes the mode there.
bool ChooseExercise(Run& run) {
  run.WriteKeyHelp(WriteListKeyHelp);
  const Window frame = run[Role::Frame];
  const int column = run.plan.pointerColumn;
  ListLoopHooks hooks;
  hooks.pointer = [frame, column](std::uint16_t item, bool shown) {
    DrawListPointer(frame, column, item, shown);
  };
  hooks.f1 = [&run] {
    run.modeMenu().Run();
    run.WriteKeyHelp(WriteListKeyHelp);
  };
  return RunListLoop(run.selected, run.list, kEscEnter, hooks) == scan::Enter;
}

// The rule of the step in the RuleWindow, cleared first.
void ShowStepRule(const Run& run, const Exercise& exercise) {
  SelectWindow(run[Role::Rule]);
  ClearWindow();
  ShowRule(run.plan, exercise.rule);
}

void WriteAnswerLine(const Run& run, const Exercise& exercise, std::uint8_t fore,
                     std::uint8_t back, std::span<const char> text) {
  SelectWindow(run[Role::Answer]);
  SetTextColour(fore);
  SetTextBackground(back);
  WriteInputBar(run.plan, exercise.line);
  WriteLine(text);
}

// The student's answer to one step; empty when nothing was typed.
LineText EditAnswer(Run& run, const Exercise& exercise) {
  WriteAnswerLine(run, exercise, colour::White, colour::Magenta, {});
  LineText typed{};
  ShowCursor();
  run.Edit(typed, kLineSize, run.editHooks([&run] { run.Close(); }));
  HideCursor();
  return typed;
}

// DoItYourself: attempts at one step until it is settled, then the score.
void AnswerStep(Run& run, const Exercise& exercise) {
  LineText typed{};
  AnswerTrace trace(run.lesson, exercise.beforeText, std::string(TextOf(exercise.termText)),
                    [](AnswerOutcome outcome) { return kPoints.For(outcome); });
  const AnswerHooks hooks = {
      .read =
          [&](int failures) {
            typed = EditAnswer(run, exercise);
            run.mistake.Clear();
            // The RuleWindow comes up at the first answer of a step, with its
            // shadow, for the rule or the reader's message.
            RaiseWindow(run[Role::Rule]);
            ClearWindow();
            if (failures == 0) AddShadow(run[Role::Rule], kShadowColour);
            // The blank-free answer is read from a field of blanks.
            return CheckAnswerInField(TextOf(typed), kLineSize, exercise.term);
          },
      .diagnose =
          [&](const AnswerCheck& check) {
            // Without the term kept (a plain lesson), from its text, for the answer log.
            if (exercise.before == nullptr)
              return DiagnoseTypedAnswer(run.plan.stepKind, exercise.beforeText, exercise.term, check.compact);
            return DiagnoseAnswer(run.plan.stepKind, exercise.before, exercise.term, check.compact);
          },
      .failed =
          [&](const AnswerCheck& check, int) {
            if (check.verdict != AnswerVerdict::Unreadable) {
              ShowStepRule(run, exercise);
              if (check.diagnosis) run.mistake.Show(*check.diagnosis, run.language());
              return;
            }
            // The reader's message is in the RuleWindow; the cursor shows
            // where it stopped.
            SelectWindow(run[Role::Answer]);
            run.AwaitAtFault(TextOf(typed), check.pos, kLineColumn, exercise.line);
          },
      .right =
          [&](const AnswerCheck&, int) {
            WriteAnswerLine(run, exercise, colour::White, colour::LightGrey, typed);
          },
      .programAnswers =
          [&] {
            WriteAnswerLine(run, exercise, colour::Magenta, colour::LightGrey, exercise.termText);
          },
  };
  const AnswerOutcome outcome = RunAnswerAttempts(hooks, {.readableFailureHints = true}, trace);
  if (!outcome.right) run.programAnswered = true;
  AddPoints(run.score, kPoints.For(outcome));
  ShowScore(run[Role::Score], run.score, kStudyScoreColumn, run.previousMode, kShadowColour);
  SelectWindow(run[Role::Answer]);
}

// The columns of an AnswerWindow row from the line's column on.
std::size_t VisibleColumns(const StudyPlan& plan) {
  const int columns = plan.answerWindow.Right - plan.answerWindow.Left - 1 - (kLineColumn - 1);
  return std::min(kLineSize, static_cast<std::size_t>(std::max(columns, 1)));
}

// The term after the step as its line shows it: written in 30 characters,
// and ending with the cut mark where the line or the window cuts it.
void WriteTermText(const StudyPlan& plan, Exercise& exercise) {
  const std::string written = TermFieldText(exercise.term, kLineSize);
  const std::string shown =
      FieldText(written.substr(0, written.find_last_not_of(' ') + 1), VisibleColumns(plan));
  FillText(exercise.termText, ' ');
  std::copy(shown.begin(), shown.end(), exercise.termText.begin());
}

// One line of the AnswerWindow for the step just made, by the mode in force.
void ShowStep(Run& run, Exercise& exercise) {
  HideWithShadow(run[Role::Rule]);
  WriteTermText(run.plan, exercise);
  if (run.mode() == ExerciseMode::DoItYourself) {
    AnswerStep(run, exercise);
    return;
  }
  HideWithShadow(run[Role::Score]);
  SelectWindow(run[Role::Answer]);
  SetTextColour(colour::White);
  SetTextBackground(colour::LightGrey);
  MoveCursor(kLineColumn, exercise.line);
  WriteLine(exercise.termText);
  TellShownAnswer(run.lesson, exercise.beforeText, std::string(TextOf(exercise.termText)));
  if (run.mode() == ExerciseMode::Guided) run.AwaitKey();
}

// The end of an exercise: a key, then the AnswerWindow is cleared. A step
// refused for lack of nodes ends it too, its message in view.
void EndExercise(Run& run, StepOutcome outcome) {
  if (outcome == StepOutcome::StoreFull) RaiseWindow(run[Role::Rule]);
  run.AwaitKey();
  SelectWindow(run[Role::Answer]);
  SetTextColour(colour::White);
  SetTextBackground(colour::LightGrey);
  ClearWindow();
}

void WorkExercise(Run& run) {
  if (run.mode() == ExerciseMode::DoItYourself) run.WriteEditKeyHelp();
  HideWithShadow(run[Role::Rule]);
  SelectWindow(run[Role::Answer]);
  // The exercise's nodes go back to the store when it ends.
  const TermStoreScope exerciseNodes;
  const std::string_view text = run.plan.exercises[run.selected];
  const TermReading reading = run.plan.exercisesAreLambdas ? ReadLambdaTerm(text) : ReadTerm(text);
  Exercise exercise{.term = reading.term};
  const TermStoreMark steps = MarkTermStore();
  const bool plain = run.lesson.Plain;
  for (;; ++exercise.line) {
    exercise.before = KeepTermBeforeStep(exercise.term, plain);
    exercise.beforeText = LambdaText(exercise.term);
    const StepResult step = run.plan.step(exercise.term);
    if (!step.Made()) {
      EndExercise(run, step.outcome);
      return;
    }
    exercise.rule = step.rule;
    ShowStep(run, exercise);
    exercise.term = DropTermBeforeStep(steps, exercise.term, plain);
  }
}

// The study of the kind `plan` describes.
void StudyTopic(const StudyPlan& plan, const TopicRow& topic, LessonState& lesson,
                std::int16_t& topicScore) {
  Run run{{topic, lesson, topicScore}, plan};
  OpenStudyScreen(run.screen, run.list, run.plan, lesson.Language,
                  lesson.Mode == ExerciseMode::DoItYourself);
  run.Begin(Role::Rule, CombinatorStart::Standard);
  run.mistake = {.window = run[Role::Frame], .place = kMistakePlace, .plain = lesson.Plain};

  while (ChooseExercise(run)) WorkExercise(run);

  run.Close();
  if (run.mode() == ExerciseMode::DoItYourself) run.ShowGrade(/*withResult=*/true);
}

// One given exercise of the kind `plan` describes: the screen opens with
// the exercise as the list's only item, in Do-it-yourself mode.
GivenOutcome OneExercise(const StudyPlan& plan, const TopicRow& topic, LessonState& lesson,
                         std::int16_t& score, const GivenExercise& given) {
  const std::array<std::string_view, 1> exercises = {given.task};
  // The list item as the topic's lists hold theirs: a blank, the text, and
  // blanks to its width, which grows for a longer text.
  const auto width = std::max<std::size_t>(plan.itemWidth, given.task.size() + 1);
  std::string item(width, ' ');
  std::copy(given.task.begin(), given.task.end(), item.begin() + 1);
  StudyPlan one = plan;
  one.exercises = exercises;
  one.listItems = item;
  one.itemWidth = static_cast<std::uint16_t>(width);
  Run run{{topic, lesson, score}, one};
  const std::int16_t carried = score;
  OpenStudyScreen(run.screen, run.list, one, lesson.Language, true);
  run.Begin(Role::Rule, CombinatorStart::Standard);
  score = carried;
  run.mistake = {.window = run[Role::Frame], .place = kMistakePlace, .plain = lesson.Plain};
  const GivenLines lines(given);
  // The pointer from the list's only item, as the topic draws it to the one chosen.
  DrawListPointer(run[Role::Frame], one.pointerColumn, 0, true);
  WorkExercise(run);
  run.Close();
  return {.passed = !run.programAnswered, .points = score - carried};
}

}  // namespace
}  // namespace terms_study

void CompleteReductionTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  terms_study::StudyTopic(terms_study::kCompleteReductionPlan, topic, lesson, topicScore);
}

void IksBasisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  terms_study::StudyTopic(terms_study::kIksPlan, topic, lesson, topicScore);
}

void IbcsBasisTopic(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore) {
  terms_study::StudyTopic(terms_study::kIbcsPlan, topic, lesson, topicScore);
}

GivenOutcome ReductionOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                                  const GivenExercise& given) {
  return terms_study::OneExercise(terms_study::kCompleteReductionPlan, topic, lesson, score, given);
}

GivenOutcome IksOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                            const GivenExercise& given) {
  return terms_study::OneExercise(terms_study::kIksPlan, topic, lesson, score, given);
}

GivenOutcome IbcsOneExercise(const TopicRow& topic, LessonState& lesson, std::int16_t& score,
                             const GivenExercise& given) {
  return terms_study::OneExercise(terms_study::kIbcsPlan, topic, lesson, score, given);
}

}  // namespace cltutor
