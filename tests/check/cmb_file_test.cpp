// The shipped exercise file of the reduction-step topic: CR LF lines, the six
// standard combinators with exercises of growing difficulty, among them terms
// with several redexes where the leftmost-outermost one is to be found, and
// no fault.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "basics/cp866.h"
#include "support/scratch_directory.h"
#include "exercise_file/step_exercise_faults.h"
#include "exercise_file/step_exercises.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"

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

// The redexes of a term: a spine whose head has its arguments is one, and
// every argument on a spine is searched in turn.
int Redexes(TermNode* term) {
  if (term == nullptr || term->kind == TermKind::Atom) return 0;
  TermNode* redex = nullptr;
  const CombinatorEntry* entry = nullptr;
  int count = CollectArguments(term, redex, entry) == 0 ? 1 : 0;
  for (TermNode* node = term; node->kind == TermKind::Application; node = node->functionPart)
    count += Redexes(node->argumentPart);
  return count;
}

int RedexesOf(std::string_view text) {
  const TermStoreScope nodes;
  return Redexes(ReadTerm(MakeFixedText<kStepTextSize>(text)).term);
}

TEST(ExerciseFile, TheRedexCount) {
  ResetEngine();
  InitCombinators();
  EXPECT_EQ(RedexesOf("x"), 0);
  EXPECT_EQ(RedexesOf("Kx"), 0);
  EXPECT_EQ(RedexesOf("Kxyz"), 1);
  EXPECT_EQ(RedexesOf("K(Ix)y"), 2);
  EXPECT_EQ(RedexesOf("x(Iy)(Kzu)"), 2);
  EXPECT_EQ(RedexesOf("S(Ix)(Iy)(Iz)"), 4);
}

TEST(ExerciseFile, EachCombinatorHasTwoExercisesWithMoreThanOneRedex) {
  ResetEngine();
  InitCombinators();
  for (const CombinatorExercises& entry : ReadStepExercises(kExerciseFile).Combinators) {
    const auto several = std::count_if(entry.Exercises.begin(), entry.Exercises.end(),
                                       [](const StepExercise& e) { return RedexesOf(TextOf(e.Redex)) > 1; });
    EXPECT_GE(several, 2) << entry.Letter;
  }
}

}  // namespace
}  // namespace cltutor
