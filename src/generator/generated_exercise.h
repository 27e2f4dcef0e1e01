// The records of the exercise generator: the kinds of exercise, the features
// the engine measures of one, and the exercise itself as the topics show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terms/diagnosis.h"

namespace cltutor {

enum class ExerciseKind : std::uint8_t {
  Parens,  // restore the parentheses of a term written with the fewest
  Step,    // one weak reduction step of a named combinator
  Reduce,  // the complete weak reduction of a term
  Iks,     // a lambda term over I, K, S
  Ibcs,    // a lambda term over I, B, C, S
};
inline constexpr std::size_t kExerciseKindCount = 5;
inline constexpr std::uint16_t kLowestLevel = 1;
inline constexpr std::uint16_t kHighestLevel = 5;

// "parens", "step", "reduce", "iks", "ibcs".
std::string_view ExerciseKindName(ExerciseKind kind);
std::optional<ExerciseKind> ExerciseKindNamed(std::string_view name);
// The kind of step a diagnosis of an answer to the exercise takes.
StepKind DiagnosisKindOf(ExerciseKind kind);

// What the engine measures of an exercise. A feature a kind has no use for
// is 0.
enum class Feature : std::uint8_t {
  Size,          // atoms of the term, binders not counted
  Depth,         // the deepest nesting of parentheses in its written form
  Redexes,       // redexes of the term (step, reduce)
  Steps,         // steps to the normal form or to the result
  RedexDepth,    // parentheses around the leftmost-outermost redex
  CopiesRedex,   // 1 when a step duplicates or erases an argument that holds a redex
  Bound,         // bound variables (iks, ibcs)
  ResultLength,  // characters of the normal form or of the result
};
inline constexpr std::size_t kFeatureCount = 8;
std::string_view FeatureName(Feature feature);

struct ExerciseFeatures {
  std::uint16_t size = 0;
  std::uint16_t depth = 0;
  std::uint16_t redexes = 0;
  std::uint16_t steps = 0;
  std::uint16_t redexDepth = 0;
  std::uint16_t copiesRedex = 0;
  std::uint16_t bound = 0;
  std::uint16_t resultLength = 0;

  std::uint16_t Of(Feature feature) const;
};

// One exercise, in the tutor's term syntax (CP866), with what each topic
// shows of it:
//   parens  task: the abbreviated term; answer: the full form shown as the
//           answer; start: the wrongly parenthesised form Guided mode gives
//   step    combinator; task: the redex; answer: the reduct; steps 1
//   reduce  task: the term; answer: its normal form; steps
//   iks, ibcs  task: the lambda term; answer: the result; steps
struct GeneratedExercise {
  ExerciseKind kind = ExerciseKind::Reduce;
  std::uint16_t level = kLowestLevel;
  std::string task;
  std::string answer;
  std::string start;     // parens only
  char combinator = 0;   // step only
  std::uint16_t steps = 0;
  ExerciseFeatures features;
  // With a target: the step (1 = the first) at which a wrong answer of the
  // target category is diagnosed as such, and that answer. For parens the
  // step is 1 and the answer is to the task itself.
  std::optional<Mistake> target;
  std::uint16_t targetStep = 0;
  std::string targetAnswer;
};

}  // namespace cltutor
