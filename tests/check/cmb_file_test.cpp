// The shipped exercise file of the reduction-step topic: CR LF lines, the six
// standard combinators with exercises of growing difficulty, and no fault.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "basics/cp866.h"
#include "support/scratch_directory.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"

namespace cltutor {
namespace {

constexpr const char* kExerciseFile = CLTUTOR_SOURCE_DIR "/data/cmb.txt";

TEST(ExerciseFile, CrLfLines) {
  std::string bytes = testing::FileBytes(kExerciseFile);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
    }
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
    }
    EXPECT_NE(bytes[i], '\x1a') << i;
  }
}

TEST(ExerciseFile, SixStandardCombinatorsWithoutFault) {
  const auto lines = ReadExerciseLines(kExerciseFile);
  const StepExercises exercises = GroupStepExercises(lines);
  for (const ExerciseFault& fault : FindAllFaults(lines, exercises, Language::English))
    ADD_FAILURE() << "line " << fault.Line << ": " << Cp866ToUtf8(fault.Text);

  std::string letters;
  for (const CombinatorExercises& entry : exercises.Combinators) letters += entry.Letter;
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "BCIKSW");
}

TEST(ExerciseFile, EachCombinatorGoesBeyondTheHeadRedex) {
  for (const CombinatorExercises& entry : ReadStepExercises(kExerciseFile).Combinators) {
    EXPECT_GE(entry.Exercises.size(), 8u) << entry.Letter;
    // Some redex lies inside an argument, not at the head of the term, and
    // some combinator takes an argument that is itself an application.
    const auto inside = [&](const StepExercise& e) { return TextOf(e.Redex).front() != entry.Letter; };
    const auto nested = [&](const StepExercise& e) {
      const std::string_view redex = TextOf(e.Redex);
      return redex.front() == entry.Letter && redex.find('(') != std::string_view::npos;
    };
    EXPECT_TRUE(std::any_of(entry.Exercises.begin(), entry.Exercises.end(), inside)) << entry.Letter;
    EXPECT_TRUE(std::any_of(entry.Exercises.begin(), entry.Exercises.end(), nested)) << entry.Letter;
  }
}

}  // namespace
}  // namespace cltutor
