#include "check/exercise_file_check.h"

#include <vector>

#include "basics/cp866.h"
#include "basics/program_stop.h"
#include "terms/term_model.h"
#include "topics/step_exercise_faults.h"
#include "topics/step_exercises.h"

namespace cltutor {

int CheckExerciseFile(std::string_view fileName, Language language, std::ostream& out,
                      std::ostream& err) {
  std::vector<ExerciseFileLine> lines;
  try {
    lines = ReadExerciseLines(fileName);
  } catch (const ProgramStop& stop) {
    err << stop.what() << '\n';
    return 1;
  }
  ResetEngine();
  const StepExercises exercises = GroupStepExercises(lines);
  const std::vector<ExerciseFault> faults = FindAllFaults(lines, exercises, language);
  for (const ExerciseFault& fault : faults)
    out << fileName << ':' << fault.Line << ": " << Cp866ToUtf8(fault.Text) << '\n';
  if (!faults.empty()) return 1;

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
