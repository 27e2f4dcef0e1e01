#include "topics/terms_study/terms_study_topic.h"

#include <string_view>

#include "basics/fixed_text.h"
#include "screen/colours.h"
#include "screen/line_editor.h"
#include "screen/window_effects.h"
#include "terms/term_model.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/engine_error_window.h"
#include "topics/kit/key_help.h"
#include "topics/terms_study/list_pointer.h"
#include "topics/terms_study/study_screen.h"
#include "topics/kit/topic_frame.h"

namespace cltutor {

namespace {

using terms_study::Role;
using terms_study::StudyKindPlan;
using terms_study::StudyScreen;

// The term after a step and a typed answer: 30 characters.
constexpr std::size_t kLineSize = 30;
using LineText = FixedText<kLineSize>;

constexpr int kLineColumn = 2;
constexpr int kRightFirst = 5, kRightSecond = 3, kRevealed = -3;

struct Run {
  LessonState& lesson;
  std::int16_t& score;
  const StudyKindPlan& plan;
  StudyScreen screen{};
  std::uint16_t selected = 0;
  std::uint16_t previousMode = Automatic;

  Window operator[](Role role) const { return screen[role]; }
  Language language() const { return lesson.Language; }
  std::uint16_t mode() const { return lesson.Mode; }  // read afresh at every step
  ScreenModeMenu modeMenu() {
    return {ModeMenuKind::TermsStudy, screen[Role::Key], lesson, previousMode};
  }
};

// One exercise being worked: its term, changed in place by every step.
struct Exercise {
  TermNode* term = nullptr;
  int line = 1;  // the AnswerWindow row of the current step
  char rule = 0;
  LineText termText{};
};

void WriteKeyHelp(const Run& run, void (*help)(Language)) {
  SelectWindow(run[Role::Key]);
  help(run.language());
}

void HideRule(const Run& run) {
  HideWindow(run[Role::Rule]);
  RemoveShadow(run[Role::Rule]);
}

void WriteLine(std::span<const char> text) {
  WriteText(std::string_view(text.data(), text.size()));
}

// The list until Enter (true) or Esc; F1 changes the mode there.
bool ChooseExercise(Run& run) {
  WriteKeyHelp(run, WriteListKeyHelp);
  const Window frame = run[Role::Frame];
  const int column = run.plan.pointerColumn;
  ListLoopHooks hooks;
  hooks.pointer = [frame, column](std::uint16_t item, bool shown) {
    terms_study::DrawListPointer(frame, column, item, shown);
  };
  hooks.f1 = [&run] {
    run.modeMenu().Run();
    WriteKeyHelp(run, WriteListKeyHelp);
  };
  return RunListLoop(run.selected, run.screen.list, kEscEnter, hooks) == scan::Enter;
}

// The rule of the step in the raised RuleWindow, cleared first.
void ShowStepRule(const Run& run, const Exercise& exercise) {
  SelectWindow(run[Role::Rule]);
  ClearWindow();
  terms_study::ShowRule(run.plan, exercise.rule);
}

void WriteAnswerLine(const Run& run, const Exercise& exercise, std::uint8_t fore,
                     std::uint8_t back, std::span<const char> text) {
  SelectWindow(run[Role::Answer]);
  SetTextColour(fore);
  SetTextBackground(back);
  terms_study::WriteInputBar(run.plan, exercise.line);
  WriteLine(text);
}

// The student's answer to one step; empty when nothing was typed.
LineText EditAnswer(Run& run, const Exercise& exercise) {
  WriteAnswerLine(run, exercise, colour::White, colour::Magenta, {});
  LineText typed{};
  ShowCursor();
  EditLine(typed, kLineSize,
           TopicEditHooks([&run] { CloseStudyScreen(run.screen); }, run.modeMenu()));
  HideCursor();
  return typed;
}

// A syntax error: the reader's message is in the RuleWindow; the cursor
// shows where the reader stopped until a key is pressed.
void ShowFault(const Run& run, const Exercise& exercise, std::uint16_t pos) {
  SelectWindow(run[Role::Answer]);
  ShowFaultUntilKey(pos + kLineColumn, exercise.line);
}

// DoItYourself: attempts at one step until it is settled, then the score.
void AnswerStep(Run& run, const Exercise& exercise) {
  for (int attempts = 0;; ++attempts) {
    if (attempts >= 2) {
      WriteAnswerLine(run, exercise, colour::Magenta, colour::LightGrey, exercise.termText);
      AddPoints(run.score, kRevealed);
      break;
    }
    const LineText typed = EditAnswer(run, exercise);
    // The RuleWindow comes up at the first answer of a step, with its shadow,
    // for the rule or the reader's message.
    RaiseWindow(run[Role::Rule]);
    ClearWindow();
    if (attempts == 0) AddShadow(run[Role::Rule], terms_study::kShadowColour);
    if (TextOf(typed).empty()) {
      terms_study::ShowRule(run.plan, exercise.rule);
      continue;
    }
    // The blank-free answer is read from a field of blanks.
    const AnswerCheck check = CheckAnswerInField(TextOf(typed), kLineSize, exercise.term);
    if (check.verdict == AnswerVerdict::Unreadable) {
      ShowFault(run, exercise, check.pos);
      continue;
    }
    if (check.verdict != AnswerVerdict::Right) {
      ShowStepRule(run, exercise);
      continue;
    }
    WriteAnswerLine(run, exercise, colour::White, colour::LightGrey, typed);
    AddPoints(run.score, attempts == 0 ? kRightFirst : kRightSecond);
    break;
  }
  ShowScore(run[Role::Score], run.score, kStudyScoreColumn, run.previousMode,
            terms_study::kShadowColour);
  SelectWindow(run[Role::Answer]);
}

// One line of the AnswerWindow for the step just made, by the mode in force.
void ShowStep(Run& run, Exercise& exercise) {
  HideRule(run);
  FillText(exercise.termText, ' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(exercise.term, pos, exercise.termText);
  if (run.mode() == DoItYourself) {
    AnswerStep(run, exercise);
    return;
  }
  HideWindow(run[Role::Score]);
  RemoveShadow(run[Role::Score]);
  SelectWindow(run[Role::Answer]);
  SetTextColour(colour::White);
  SetTextBackground(colour::LightGrey);
  MoveCursor(kLineColumn, exercise.line);
  WriteLine(exercise.termText);
  if (run.mode() == Guided) WaitForKey();
}

// The end of an exercise: a key, then the AnswerWindow is cleared. A step
// refused for lack of nodes ends it too, its message in view.
void EndExercise(const Run& run, StepOutcome outcome) {
  if (outcome == StepOutcome::StoreFull) RaiseWindow(run[Role::Rule]);
  WaitForKey();
  SelectWindow(run[Role::Answer]);
  SetTextColour(colour::White);
  SetTextBackground(colour::LightGrey);
  ClearWindow();
}

void WorkExercise(Run& run) {
  if (run.mode() == DoItYourself) WriteKeyHelp(run, WriteEditKeyHelp);
  HideRule(run);
  SelectWindow(run[Role::Answer]);
  // The exercise's nodes go back to the store when it ends.
  const TermStoreScope exerciseNodes;
  const std::string_view text = run.plan.exercises[run.selected];
  const TermReading reading = run.plan.exercisesAreLambdas ? ReadLambdaTerm(text) : ReadTerm(text);
  Exercise exercise{.term = reading.term};
  for (;; ++exercise.line) {
    const StepResult step = run.plan.step(exercise.term);
    if (!step.Made()) {
      EndExercise(run, step.outcome);
      return;
    }
    exercise.rule = step.rule;
    ShowStep(run, exercise);
  }
}

}  // namespace

void TermsStudyTopic(LessonState& lesson, std::int16_t& topicScore) {
  Run run{.lesson = lesson, .score = topicScore, .plan = terms_study::PlanOfKind(lesson.StudyKind)};
  OpenStudyScreen(run.screen, run.plan, lesson.Language, lesson.Mode == DoItYourself);
  const EngineErrorWindow errors(run[Role::Rule], lesson.Language);
  topicScore = 0;
  InitTermStore();
  InitCombinators();

  while (ChooseExercise(run)) WorkExercise(run);

  CloseStudyScreen(run.screen);
  if (run.mode() == DoItYourself)
    ShowGradeWindow(lesson.Language, topicScore, run.plan.limits, true);
}

}  // namespace cltutor
