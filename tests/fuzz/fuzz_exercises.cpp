// The exercise file reader on any "cmb.txt", in a directory of its own: the
// lines are read into fields of at most 71 characters with their file line
// numbers in order, blank ones skipped; the faults come in line order, the teacher's check names
// every fault the topic names; and a file the topic does not refuse has six
// combinators or more, each with five exercises or more whose redex and
// reduct read as terms.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "fuzz/fuzz_support.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"

namespace cltutor::fuzz {
namespace {

// Blank lines are skipped, their numbers counted; the pieces of a long line
// share its number.
void CheckLines(const std::vector<ExerciseFileLine>& lines) {
  std::uint32_t after = 0;  // the lines before this one end at this number
  for (const ExerciseFileLine& line : lines) {
    Expect(!line.Text.empty() && line.Text.size() <= kExerciseLineField, "a line fits its field");
    Expect(line.Number > after, "file lines are numbered in order");
    after = line.Continued ? line.Number - 1 : line.Number;
  }
  Expect(lines.empty() || !lines.back().Continued, "the last piece ends its line");
}

bool InLineOrder(const std::vector<ExerciseFault>& faults) {
  return std::is_sorted(faults.begin(), faults.end(),
                        [](const ExerciseFault& a, const ExerciseFault& b) { return a.Line < b.Line; });
}

bool Reads(const StepText& text) {
  const TermStoreScope scope;
  const TermReading reading = ReadTerm(text);
  return reading.readable && reading.term != nullptr;
}

void CheckWorkable(const StepExercises& exercises) {
  Expect(exercises.Combinators.size() >= kCombinatorsPerRun, "six combinators or more");
  for (const CombinatorExercises& c : exercises.Combinators) {
    Expect(c.Exercises.size() >= kExercisesPerCombinator, "five exercises or more under each");
    for (const StepExercise& e : c.Exercises) Expect(Reads(e.Redex) && Reads(e.Reduct), "every exercise reads");
  }
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const InScratchDirectory scratch;
  WriteBytes("cmb.txt", AsText(data, size));
  const Language language = size % 2 == 0 ? Language::English : Language::Russian;
  FreshEngine();
  const std::vector<ExerciseFileLine> lines = ReadExerciseLines(kExerciseFile);
  CheckLines(lines);
  const StepExercises exercises = GroupStepExercises(lines);
  const std::vector<ExerciseFault> topicFaults = FindTopicFaults(exercises, language);
  const std::vector<ExerciseFault> allFaults = FindAllFaults(lines, exercises, language);
  Expect(InLineOrder(topicFaults) && InLineOrder(allFaults), "faults in line order");
  for (const ExerciseFault& fault : topicFaults)
    Expect(std::any_of(allFaults.begin(), allFaults.end(),
                       [&](const ExerciseFault& f) { return f.Line == fault.Line && f.Text == fault.Text; }),
           "the check names every fault the topic names");
  if (topicFaults.empty()) {
    FreshEngine();
    CheckWorkable(exercises);
  }
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
