#include "exercise_file/step_exercises.h"

#include <algorithm>
#include <utility>

#include "basics/program_stop.h"
#include "files/file_access.h"

namespace cltutor {

namespace {

// The exercise line's field of `first` to `last` (columns from 1) without blanks.
std::string ExerciseField(std::string_view line, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t column = first; column <= last && column <= line.size(); ++column)
    if (line[column - 1] != ' ') text += line[column - 1];
  return text;
}

constexpr std::size_t kRedexFirst = 3, kRedexLast = 17;
constexpr std::size_t kReductFirst = 19, kReductLast = 33;

StepText FieldText(std::string_view line, std::size_t first, std::size_t last) {
  StepText text{};
  SetText(text, ExerciseField(line, first, last));
  return text;
}

// The file's lines; when the file goes on past kExerciseFileLimit, the last
// line read is marked as where it was cut.
ExerciseFileText ReadExerciseFile(std::string_view fileName) {
  TextFile file = TextFile::Open(fileName);
  file.LimitReading(kExerciseFileLimit);
  const std::string bytes = file.ReadRest();
  const bool cut = file.ReadLimitMet();
  file.Close();
  ExerciseFileText text = TakeExerciseFileText(bytes);
  if (cut) {
    // The limit falls on the line after the last line end read.
    std::uint32_t number = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) ++number;
    if (text.Lines.empty() || text.Lines.back().Number != number)
      text.Lines.push_back({.Text = {}, .Number = number, .Continued = false});
    text.Lines.back().Cut = true;
  }
  return text;
}

}  // namespace

bool IsGroupLetter(char c) {
  const int code = static_cast<unsigned char>(c);
  return (code >= 65 && code <= 90) || (code >= 97 && code <= 132);
}

std::vector<ExerciseFileLine> ReadExerciseLines(std::string_view fileName) {
  return ReadExerciseFile(fileName).Lines;
}

ExerciseLinesReading TryReadExerciseLines(std::string_view fileName) {
  ExerciseLinesReading reading;
  try {
    ExerciseFileText text = ReadExerciseFile(fileName);
    reading.lines = std::move(text.Lines);
    reading.form = text.Form;
  } catch (const ProgramStop& stop) {
    reading.failure = stop.what();
  }
  return reading;
}

StepExercises GroupStepExercises(std::span<const ExerciseFileLine> lines) {
  StepExercises result;
  // Gathered in file order, each exercise under the combinator above it, then
  // turned into list order: one pass, however long the file.
  auto& list = result.Combinators;
  for (const ExerciseFileLine& line : lines) {
    if (line.Cut) result.CutAtLine = line.Number;
    if (!line.Text.empty() && IsGroupLetter(line.Text.front())) {
      list.push_back({.Letter = line.Text.front(), .Line = line.Number, .Exercises = {}});
    } else if (list.empty()) {
      result.UnclaimedLines.push_back(line.Number);
    } else {
      list.back().Exercises.push_back({.Redex = FieldText(line.Text, kRedexFirst, kRedexLast),
                                       .Reduct = FieldText(line.Text, kReductFirst, kReductLast),
                                       .Line = line.Number});
    }
  }
  // Every later combinator goes directly after the first one, every exercise
  // to the front of its combinator's list.
  if (!list.empty()) std::reverse(list.begin() + 1, list.end());
  for (CombinatorExercises& entry : list) std::reverse(entry.Exercises.begin(), entry.Exercises.end());
  return result;
}

StepExercises ReadStepExercises(std::string_view fileName) {
  return GroupStepExercises(ReadExerciseLines(fileName));
}

}  // namespace cltutor
