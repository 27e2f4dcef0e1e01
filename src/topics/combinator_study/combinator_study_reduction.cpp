// The reduction of a turn's expression: one row of the AnswerWindow a step,
// shown by the program (Automatic, Guided) or typed by the student
// (DoItYourself) with the rule of the step as the hint.
#include <algorithm>
#include <string>
#include <string_view>

#include "screen/screen_services.h"
#include "screen/window_effects.h"
#include "terms/reduction.h"
#include "terms/term_writer.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/answer_loop.h"
#include "topics/kit/fields.h"
#include "topics/combinator_study/combinator_study_visit.h"

namespace cltutor::combinator_study {

namespace {

// The term after a step as the screen shows it: 17 characters, blank-padded
// (a longer term is cut, with the writer's message, and ends with the cut
// mark; `cut` tells whether it was).
Field StepText(const TermNode* term, bool& cut) {
  Field text;
  const std::string field = TermFieldText(term, kFieldSize, &cut);
  std::copy(field.begin(), field.end(), text.begin());
  return text;
}

std::string_view Whole(const Field& field) { return {field.data(), field.size()}; }

// The bar of an answer row in the colours given, then the text on it.
void WriteOnAnswerRow(int row, std::uint8_t fore, std::string_view text) {
  SetColours(fore, colour::Cyan);
  BlankInput(row);
  WriteText(text);
}

// The hint after a failed attempt: the definition of the combinator the step
// contracted, as its name, argument letters, " = " and its body.
void ShowDefinitionHint(const Visit& visit, char rule) {
  SelectWindow(visit[Role::Message]);
  ClearWindow();
  const CombinatorEntry* entry = nullptr;
  if (FindCombinator(rule, entry)) WriteDefinitionField(*entry, kRuleColumn, kRuleRow, kFieldSize);
}

// DoItYourself: attempts at one step until it is settled; the points it earns.
// `before` is the term before the step, as the engine shares it, or none.
int WorkStep(Visit& visit, const TermNode* expected, char rule, const TermNode* before,
             const Field& shown, int row, const std::string& task) {
  const Window answers = visit[Role::Answer];
  Field typed{};
  AnswerTrace trace(visit.lesson, task, std::string(TextOf(shown)),
                    [](AnswerOutcome outcome) { return kStepPoints.For(outcome); });
  const AnswerHooks hooks = {
      .read =
          [&](int) {
            SetColours(colour::Yellow, colour::LightGrey);
            BlankInput(row);
            typed = Field{};
            EditField(visit, typed);
            visit.mistake.Clear();
            ClearJudgement(visit);
            SelectWindow(visit[Role::Message]);
            AnswerCheck check = CheckAnswerInField(TextOf(typed), kFieldSize, expected);
            SelectWindow(answers);
            return check;
          },
      .diagnose =
          [&](const AnswerCheck& check) {
            // Without the term kept (a plain lesson), from its text, for the answer log.
            if (before == nullptr) return DiagnoseTypedAnswer(StepKind::Reduction, task, expected, check.compact);
            return DiagnoseAnswer(StepKind::Reduction, before, expected, check.compact);
          },
      .failed =
          [&](const AnswerCheck& check, int) {
            visit.judged = true;
            if (check.verdict == AnswerVerdict::Unreadable) {
              visit.AwaitAtFault(TextOf(typed), check.pos, kFieldColumn, row);
              return;
            }
            ShowDefinitionHint(visit, rule);
            SelectWindow(answers);
            if (check.diagnosis) visit.mistake.Show(*check.diagnosis, visit.language());
          },
      .right = [&](const AnswerCheck&, int) { WriteOnAnswerRow(row, colour::White, TextOf(typed)); },
      .programAnswers = [&] { WriteOnAnswerRow(row, colour::Blue, Whole(shown)); },
  };
  return kStepPoints.For(RunAnswerAttempts(hooks, {.readableFailureHints = true}, trace));
}

// Automatic and Guided show the step; the ScoreWindow stays out of sight.
void ShowStep(Visit& visit, const Field& shown, int row) {
  HideWithShadow(visit[Role::Score]);
  SelectWindow(visit[Role::Answer]);
  PutText(kFieldColumn, row, Whole(shown), static_cast<int>(kFieldSize));
  if (visit.mode() == ExerciseMode::Guided) visit.AwaitKey();
}

// `task` is the term before the step in lambda form.
void TakeStep(Visit& visit, const TermNode* term, char rule, const TermNode* before, int row,
              const std::string& task) {
  bool cut = false;
  const Field shown = StepText(term, cut);
  SelectWindow(visit[Role::Answer]);
  MoveCursor(kFieldColumn, row);
  if (visit.mode() != ExerciseMode::DoItYourself) {
    TellShownAnswer(visit.lesson, task, std::string(TextOf(shown)));
    ShowStep(visit, shown, row);
    return;
  }
  // A step longer than the field cannot be typed: the program shows it, at
  // no cost, as it shows an answer (the writer's message says it was cut).
  if (cut) {
    WriteOnAnswerRow(row, colour::Blue, Whole(shown));
    TellShownAnswer(visit.lesson, task, std::string(TextOf(shown)));
    return;
  }
  AddPoints(visit.score, WorkStep(visit, term, rule, before, shown, row, task));
  ShowScore(visit[Role::Score], visit.score, kStudyScoreColumn, visit.previousMode, kShadowColour);
  SelectWindow(visit[Role::Answer]);
}

}  // namespace

void ReduceExpression(Visit& visit, TermNode* expression) {
  const Window answers = visit[Role::Answer];
  // Cleared in the colours the last step written left in force.
  SelectWindow(answers);
  ClearWindow();
  int row = 1;
  StepOutcome end = StepOutcome::NoStep;
  const TermStoreMark steps = MarkTermStore();
  const bool plain = visit.lesson.Plain;
  for (; row <= kMaxAnswerLines; ++row) {
    const TermNode* before = KeepTermBeforeStep(expression, plain);
    const std::string task = LambdaText(expression);
    const StepResult step = ReduceStep(expression);
    end = step.outcome;
    if (!step.Made()) break;
    TakeStep(visit, expression, step.rule, before, row, task);
    expression = DropTermBeforeStep(steps, expression, plain);
  }
  // When the store lacked the nodes of the first step, its message says so.
  if (row == 1 && end == StepOutcome::NoStep) {
    ShowLines(answers, kNoRedex, visit.language());
  }
  visit.AwaitKey();
  SelectWindow(answers);
  ClearWindow();
}

}  // namespace cltutor::combinator_study
