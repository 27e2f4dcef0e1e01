// The exercise file's fault finder reads every exercise with the engine and
// gives each one's nodes back: the store is as it found it, nodes a topic
// holds included, whatever the file holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/broken_exercise_files.h"
#include "support/scratch_directory.h"
#include "terms/engine_messages.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"

namespace cltutor {
namespace {

TEST(ExerciseFaultsStore, BothFindersLeaveTheStoreAsTheyFoundIt) {
  testing::ScratchDirectory dir;
  std::vector<std::string> files = {testing::FileBytes(std::string(CLTUTOR_SOURCE_DIR) + "/data/cmb.txt")};
  for (const testing::BrokenExerciseFile& broken : testing::BrokenExerciseFiles())
    files.push_back(testing::BrokenExerciseFileBytes(broken));
  SetEngineMessageHook({});
  InitTermStore();
  // Nodes held from before, as a topic holds its term.
  ASSERT_TRUE(ReadTerm(std::string_view("S(KS)Kxyz")).readable);
  const std::uint16_t freeBefore = FreeNodeCount();
  ASSERT_LT(freeBefore, kTermStoreCapacity);
  for (std::size_t i = 0; i < files.size(); ++i) {
    testing::WriteFileBytes("cmb.txt", files[i]);
    const std::vector<ExerciseFileLine> lines = ReadExerciseLines("cmb.txt");
    const StepExercises exercises = GroupStepExercises(lines);
    FindTopicFaults(exercises, Language::English);
    EXPECT_EQ(FreeNodeCount(), freeBefore) << "FindTopicFaults, file " << i;
    FindAllFaults(lines, exercises, Language::English);
    EXPECT_EQ(FreeNodeCount(), freeBefore) << "FindAllFaults, file " << i;
    EXPECT_FALSE(TermStoreExhausted()) << "file " << i;
  }
}

}  // namespace
}  // namespace cltutor
