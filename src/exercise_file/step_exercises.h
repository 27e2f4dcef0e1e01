// The exercises of the reduction-step topic, read from "cmb.txt".
//
// The file is CP866 text in fixed columns, counted from 1. A line whose first
// character is a group letter (IsGroupLetter) starts a combinator; every other
// line, an empty one too, is an exercise of the combinator above it: its
// redex in columns 3 to 17, its reduct in columns 19 to 33, blanks inside
// either field dropped; columns 1, 2, 18 and everything after 33 are not read.
// Lines are read into a field of 71 characters, so a longer line is read as
// two (or more) lines. A file with LF line ends or in UTF-8 is read as its
// CP866 equivalent with CR LF, and a blank line is skipped
// (exercise_file_text.h). At most kExerciseFileLimit bytes of the file are read.
//
// List order: the first combinator of the file comes first, the others follow
// from the last in the file back to the second; within a combinator the
// exercises run from the last in the file to the first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/fixed_text.h"
#include "basics/random_source.h"
#include "exercise_file/exercise_file_text.h"

namespace cltutor {

inline constexpr std::string_view kExerciseFile = "cmb.txt";
inline constexpr std::size_t kStepTextSize = 15;
inline constexpr std::uint16_t kExercisesPerCombinator = 5;
inline constexpr std::size_t kExerciseFileLimit = 1024 * 1024;

// Redex and reduct: at most 15 characters, full without an end mark.
using StepText = FixedText<kStepTextSize>;

// True for the codes 65 to 90 ("A" to "Z") and 97 to 132 ("a" to "z", "{",
// "|", "}", "~", 127 and the CP866 capitals "А" to "Д").
bool IsGroupLetter(char c);

struct StepExercise {
  StepText Redex{};
  StepText Reduct{};
  std::uint32_t Line = 0;
};

struct CombinatorExercises {
  char Letter = 0;
  std::uint32_t Line = 0;
  std::uint16_t ExercisesPerCombinator = kExercisesPerCombinator;
  std::vector<StepExercise> Exercises;  // in list order
};

struct StepExercises {
  std::vector<CombinatorExercises> Combinators;  // in list order
  // Exercise lines before the first combinator line belong to none; their
  // file lines, for the fault report.
  std::vector<std::uint32_t> UnclaimedLines;
  std::uint32_t CutAtLine = 0;  // the Cut line's number; 0 when the file was read whole
};

// Every line of the file. A file that cannot be opened or read stops the
// program with the file-access message.
std::vector<ExerciseFileLine> ReadExerciseLines(std::string_view fileName);
// The combinators and exercises of the lines, in list order.
StepExercises GroupStepExercises(std::span<const ExerciseFileLine> lines);
// The lines of the file and how its bytes were taken, or why it could not be
// read: the file-access message that ReadExerciseLines would stop the
// program with.
struct ExerciseLinesReading {
  std::vector<ExerciseFileLine> lines;
  ExerciseFileForm form;
  std::string failure;  // empty when the file was read
};
ExerciseLinesReading TryReadExerciseLines(std::string_view fileName);
// The whole file, read afresh: ReadExerciseLines and GroupStepExercises.
StepExercises ReadStepExercises(std::string_view fileName = kExerciseFile);

// Takes one entry out of the list, every entry still in it equally likely.
// The list must not be empty.
template <typename Entry>
Entry PickByIndex(std::vector<Entry>& list) {
  const auto k = static_cast<std::size_t>(RandomBelow(static_cast<int>(list.size())));
  Entry picked = std::move(list[k]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
  return picked;
}

}  // namespace cltutor
