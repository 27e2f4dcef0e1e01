#include "check/exercise_file_check.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "basics/cp866.h"
#include "terms/term_model.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"

namespace cltutor {

namespace {

// True when the file's lines end with LF alone, as editors on Linux write
// them: the tutor ends a line at CR only, so the whole file reads as one line.
bool EndsLinesWithLfAlone(std::string_view fileName) {
  std::ifstream file{std::string(fileName), std::ios::binary};
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return bytes.find('\n') != std::string::npos && bytes.find('\r') == std::string::npos;
}

constexpr Bilingual kLfAlone = {
    "its lines end with LF alone; exercise files need CR LF line ends",
    "строки кончаются одним LF; в файле упражнений нужны концы строк CR LF"_cp866};

}  // namespace

int CheckExerciseFile(std::string_view fileName, Language language, std::ostream& out,
                      std::ostream& err) {
  const ExerciseLinesReading reading = TryReadExerciseLines(fileName);
  if (!reading.failure.empty()) {
    err << reading.failure << '\n';
    return 1;
  }
  const std::vector<ExerciseFileLine>& lines = reading.lines;
  ResetEngine();
  const StepExercises exercises = GroupStepExercises(lines);
  const std::vector<ExerciseFault> faults = FindAllFaults(lines, exercises, language);
  for (const ExerciseFault& fault : faults)
    out << fileName << ':' << fault.Line << ": " << Cp866ToUtf8(fault.Text) << '\n';
  if (!faults.empty()) {
    if (EndsLinesWithLfAlone(fileName))
      out << fileName << ": " << Cp866ToUtf8(kLfAlone.In(language)) << '\n';
    return 1;
  }

  std::size_t count = 0;
  for (const CombinatorExercises& entry : exercises.Combinators) count += entry.Exercises.size();
  const std::size_t combinators = exercises.Combinators.size();
  if (language == Language::English)
    out << fileName << ": " << combinators << " combinators, " << count << " exercises, no faults\n";
  else
    out << fileName << ": комбинаторов " << combinators << ", упражнений " << count
        << ", ошибок нет\n";
  return 0;
}

}  // namespace cltutor
