// What is wrong with an exercise file: the faults that keep the reduction-step
// topic from starting, and the further ones a teacher's check reports.
//
// Each fault names the file line (from 1) and says in the given language what
// is wrong (CP866). Terms are read with the engine as the topic reads them,
// with the six standard combinators (the table is reset to them), and the
// nodes of each exercise are given back. Call them while no screen shows the
// engine's messages.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "basics/language.h"
#include "exercise_file/step_exercises.h"

namespace cltutor {

// The topic draws this many combinators in a run.
inline constexpr std::size_t kCombinatorsPerRun = 6;

struct ExerciseFault {
  std::uint32_t Line = 0;
  std::string Text;  // CP866
  bool Warning = false;  // the file is read all the same
};

// What the topic cannot work with: a first line that is no combinator line,
// fewer than six combinators, a combinator with fewer than five exercises, an
// empty redex or reduct (or one that holds no term before an "@"), a text
// that does not read as a term. In line order.
std::vector<ExerciseFault> FindTopicFaults(const StepExercises& exercises, Language language);

// Every fault of the file: those of FindTopicFaults, and also a line longer
// than the field it is read into, a redex running into column 18, a
// combinator letter met twice, and a reduct that is not the one step of its
// redex made by the combinator it is listed under; a faulty line that holds a
// tab is told so. Warnings for characters in columns 1 and 2 and past column
// 33 of an exercise line, which are not read. In line order.
std::vector<ExerciseFault> FindAllFaults(std::span<const ExerciseFileLine> lines,
                                         const StepExercises& exercises, Language language);

}  // namespace cltutor
