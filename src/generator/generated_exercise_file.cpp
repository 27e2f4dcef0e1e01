/*
 * Builds the text of a step exercise file by asking GenerateExercise for one exercise at a time
 * until each combinator has its number. Every draw has its own seed, made from the file's seed,
 * the combinator's place and the draw's number. The lines gather in a local string that is moved
 * into the result only at the end, so a failure on the way leaves the text empty.
 */
#include "generator/generated_exercise_file.h"

#include <array>
#include <set>
#include <string_view>

#include "exercise_file/step_exercises.h"
#include "generator/exercise_generator.h"
#include "generator/exercise_random.h"

namespace cltutor {

namespace {

struct CombinatorLine {
  char name;
  std::string_view line;
};
// In the order of the file the tutor ships.
constexpr std::array<CombinatorLine, 6> kCombinatorLines = {{{'B', "B xyz = x(yz)"},
                                                             {'C', "C xyz = xzy"},
                                                             {'S', "S xyz = xz(yz)"},
                                                             {'W', "W xy = xyy"},
                                                             {'I', "I x = x"},
                                                             {'K', "K xy = x"}}};
// Draws of one combinator's exercises before a file is given up.
constexpr std::uint32_t kMaxExerciseDraws = 400;

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

// An exercise line: the redex in columns 3 to 17, the reduct from column 19.
std::string ExerciseLine(std::string_view redex, std::string_view reduct) {
  std::string line = "  " + std::string(redex);
  // Pads to 18 characters, so the reduct starts in column 19: Ix is followed by 14 spaces.
  line.resize(2 + kStepTextSize + 1, ' ');
  return line + std::string(reduct);
}

}  // namespace

GeneratedExerciseFile GenerateStepExerciseFile(std::uint16_t level, std::uint16_t perCombinator,
                                               std::uint64_t seed) {
  GeneratedExerciseFile file;
  if (perCombinator < kMinExercisesPerCombinator || perCombinator > kMaxExercisesPerCombinator) {
    file.failure = "the exercises per combinator must be 5 to 50";
    return file;
  }
  std::string text;
  for (std::size_t c = 0; c < kCombinatorLines.size(); ++c) {
    const CombinatorLine& combinator = kCombinatorLines[c];
    AddLine(text, combinator.line);
    // Only a new redex is both inserted and written, so the set's size is also the number of lines
    // done for this combinator.
    std::set<std::string> redexes;
    std::uint32_t draw = 0;
    while (redexes.size() < perCombinator) {
      // Repeated redexes use up draws too; without this bound a level with too few different
      // redexes would loop forever.
      if (++draw > kMaxExerciseDraws) {
        file.failure = "fewer than " + std::to_string(perCombinator) + " different exercises of " +
                       std::string(1, combinator.name) + " at level " + std::to_string(level);
        return file;
      }
      // Draw numbers stop at 400, far below the factor 1000003, so no two combinators share a seed
      // number: B uses 1 to 400, C starts at 1000004.
      const ExerciseOutcome outcome = GenerateExercise({.kind = ExerciseKind::Step,
                                                        .level = level,
                                                        .target = std::nullopt,
                                                        .seed = DerivedSeed(seed, c * 1000003u + draw),
                                                        .combinator = combinator.name});
      if (!outcome.exercise) {
        file.failure = outcome.failure;
        return file;
      }
      if (!redexes.insert(outcome.exercise->task).second) continue;
      AddLine(text, ExerciseLine(outcome.exercise->task, outcome.exercise->answer));
    }
  }
  file.text = std::move(text);
  return file;
}

}  // namespace cltutor
