/*
 * Turns a choice of the student model into one concrete exercise by asking the generator and
 * loosening the request when it yields nothing. DrawExercise builds the request, DrawFitting
 * redraws until the text fits the kind's screen, and an empty outcome sends control back to drop
 * one demand. The request is kept between passes, so a dropped demand stays dropped.
 */
#include "topics/practice/practice_exercise.h"

#include "generator/exercise_generator.h"
#include "generator/exercise_random.h"
#include "generator/targeted_answers.h"
#include "topics/parenthesis/parenthesis_one_exercise.h"
#include "topics/step/step_one_exercise.h"

namespace cltutor::practice {

namespace {

ExerciseKind GeneratorKind(PracticeKind kind) {
  switch (kind) {
    case PracticeKind::Parens: return ExerciseKind::Parens;
    case PracticeKind::Step: return ExerciseKind::Step;
    case PracticeKind::Reduce: return ExerciseKind::Reduce;
    case PracticeKind::Iks: return ExerciseKind::Iks;
    case PracticeKind::Ibcs: return ExerciseKind::Ibcs;
  }
  // Reached only by a value outside the enumerators.
  return ExerciseKind::Parens;
}

// Whether the kind's screen shows the exercise whole: the parenthesis
// screen's task before its answer field, the step screen's fields.
bool FitsScreen(const GeneratedExercise& drawn) {
  // The limit is inclusive: it equals the 12 columns between the task and its field, so 12
  // characters fit and 13 are redrawn.
  switch (drawn.kind) {
    case ExerciseKind::Parens: return drawn.task.size() <= kGivenParenthesisTaskWidth;
    case ExerciseKind::Step:
      return drawn.task.size() <= kGivenStepTextWidth && drawn.answer.size() <= kGivenStepTextWidth;
    default: return true;
  }
}

// Draws an exercise the screen shows whole: another seed derived from the
// first while one does not fit.
ExerciseOutcome DrawFitting(ExerciseRequest request) {
  // Counts the first draw too: redraw 0 uses the seed itself, 1 to 31 use seeds derived from it.
  constexpr std::uint64_t kRedraws = 32;
  const std::uint64_t seed = request.seed;
  ExerciseOutcome outcome;
  for (std::uint64_t redraw = 0; redraw < kRedraws; ++redraw) {
    request.seed = redraw == 0 ? seed : DerivedSeed(seed, redraw);
    outcome = GenerateExercise(request);
    // A generator failure ends the redraws at once; another seed is tried only for a bad fit.
    if (!outcome.exercise) return outcome;
    if (FitsScreen(*outcome.exercise)) return outcome;
  }
  // The last draw did not fit either; the caller tests only for an exercise, so it must be
  // emptied.
  outcome.exercise.reset();
  return outcome;
}

}  // namespace

std::optional<PracticeExercise> DrawExercise(const Choice& choice, std::string_view name,
                                             std::uint64_t number, Language language,
                                             char combinator) {
  ExerciseRequest request{.kind = GeneratorKind(choice.kind),
                          .level = choice.level,
                          .target = choice.target.empty() ? std::nullopt : MistakeNamed(choice.target),
                          .seed = StudentSeed(name, number),
                          .combinator = choice.kind == PracticeKind::Step ? combinator : '\0'};
  std::string_view target = request.target ? choice.target : std::string_view();
  for (;;) {
    // The request is passed by value, so each pass starts again from the student's seed.
    ExerciseOutcome outcome = DrawFitting(request);
    if (outcome.exercise) {
      const GeneratedExercise& drawn = *outcome.exercise;
      return PracticeExercise{
          .given = {.task = drawn.task,
                    .answer = drawn.answer,
                    .combinator = drawn.combinator,
                    .levelLine = LevelText(static_cast<std::uint8_t>(drawn.level), language),
                    .reasonLine = ReasonText(choice, language)},
          .level = static_cast<std::uint8_t>(drawn.level),
          .target = target};
    }
    // One demand goes per pass, so the loop ends: combinator, then target, then level by level
    // down to the lowest.
    if (request.combinator != 0) {
      request.combinator = 0;
    } else if (request.target) {
      request.target.reset();
      target = {};
    } else if (request.level > kLowestLevel) {
      --request.level;
    } else {
      return std::nullopt;
    }
  }
}

}  // namespace cltutor::practice
