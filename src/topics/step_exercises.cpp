/*
 * Turns a text file into combinators with their exercises. Lines are read in pieces of a fixed
 * field, then grouped: a line opening with a group letter starts a combinator, and the lines below
 * it become its exercises, cut from fixed columns. Short and blank lines are kept, and lines above
 * the first combinator are recorded by number.
 */
#include "topics/step_exercises.h"

#include <array>

#include "files/file_access.h"

namespace cltutor {

namespace {

constexpr std::size_t kRedexFirst = 3, kRedexLast = 17;
constexpr std::size_t kReductFirst = 19, kReductLast = 33;

StepText FieldText(std::string_view line, std::size_t first, std::size_t last) {
  StepText text{};
  SetText(text, ExerciseField(line, first, last));
  return text;
}

}  // namespace

bool IsGroupLetter(char c) {
  // Without the cast, codes above 127 would be negative where char is signed and miss the second
  // range.
  const int code = static_cast<unsigned char>(c);
  return (code >= 65 && code <= 90) || (code >= 97 && code <= 132);
}

std::vector<ExerciseFileLine> ReadExerciseLines(std::string_view fileName) {
  TextFile file = TextFile::Open(fileName);
  std::vector<ExerciseFileLine> lines;
  std::uint32_t number = 1;
  std::array<char, kExerciseLineField> field{};
  for (;;) {
    const std::size_t n = file.ReadLine(field);
    if (file.AtEnd()) break;
    lines.push_back({std::string(field.data(), n), number, file.LineContinues()});
    // The pieces of an overlong line share its number, so later numbers still match the file.
    if (!file.LineContinues()) ++number;
  }
  file.Close();
  return lines;
}

std::string ExerciseField(std::string_view line, std::size_t first, std::size_t last) {
  std::string text;
  // Blanks inside the field go too: "S K x" gives "SKx".
  for (std::size_t column = first; column <= last && column <= line.size(); ++column)
    if (line[column - 1] != ' ') text += line[column - 1];
  return text;
}

StepExercises GroupStepExercises(std::span<const ExerciseFileLine> lines) {
  StepExercises result;
  auto& list = result.Combinators;
  // The combinator that takes the exercise lines below it.
  std::size_t current = 0;
  for (const ExerciseFileLine& line : lines) {
    if (!line.Text.empty() && IsGroupLetter(line.Text.front())) {
      CombinatorExercises entry{.Letter = line.Text.front(), .Line = line.Number, .Exercises = {}};
      // Every later combinator goes directly after the first one.
      current = list.empty() ? 0 : 1;
      // Combinator lines A, B, C give the list A, C, B; current stays on the newest.
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(current), std::move(entry));
    } else if (list.empty()) {
      result.UnclaimedLines.push_back(line.Number);
    } else {
      StepExercise exercise{.Redex = FieldText(line.Text, kRedexFirst, kRedexLast),
                            .Reduct = FieldText(line.Text, kReductFirst, kReductLast),
                            .Line = line.Number};
      auto& exercises = list[current].Exercises;
      // Inserting in front leaves a group's exercises in reverse file order.
      exercises.insert(exercises.begin(), exercise);
    }
  }
  return result;
}

StepExercises ReadStepExercises(std::string_view fileName) {
  return GroupStepExercises(ReadExerciseLines(fileName));
}

}  // namespace cltutor
