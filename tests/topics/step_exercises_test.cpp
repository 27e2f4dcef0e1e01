// The exercise file reader of the reduction-step topic and its draw.
#include "exercise_file/step_exercises.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/broken_exercise_files.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::ExerciseLine;
using testing::ScratchDirectory;

// The letters are joined in list order, so one string comparison checks both which combinators
// were read and their order.
std::string Letters(const StepExercises& exercises) {
  std::string letters;
  for (const CombinatorExercises& entry : exercises.Combinators) letters += entry.Letter;
  return letters;
}

std::vector<std::string> Redexes(const CombinatorExercises& entry) {
  std::vector<std::string> redexes;
  for (const StepExercise& e : entry.Exercises) redexes.emplace_back(TextOf(e.Redex));
  return redexes;
}

// The cases sit on both sides of each edge, such as 0x84 accepted and 0x85 refused. Codes are kept
// as int so that a failure prints a number; the cast makes those above 127 negative where char is
// signed.
TEST(StepExercises, GroupLetters) {
  struct Case {
    int code;
    bool letter;
  };
  const Case cases[] = {{'A', true},  {'Z', true},  {'a', true},  {'z', true},  {'{', true},
                        {'~', true},  {127, true},  {0x80, true}, {0x84, true}, {'@', false},
                        {'[', false}, {'`', false}, {0x85, false}, {0xA0, false}, {' ', false},
                        {'(', false}, {'1', false}, {0, false},   {0xFF, false}};
  for (const Case& c : cases) EXPECT_EQ(IsGroupLetter(static_cast<char>(c.code)), c.letter) << c.code;
}

TEST(StepExercises, TheListRunsFromTheFirstCombinatorBackFromTheLast) {
  const StepExercises exercises = ReadStepExercises(testing::kSoundExerciseFile);
  // The file order is K, S, I, B, C, W: K keeps its place and the other five follow in reverse.
  EXPECT_EQ(Letters(exercises), "KWCBIS");
  EXPECT_TRUE(exercises.UnclaimedLines.empty());
  const CombinatorExercises& k = exercises.Combinators.front();
  EXPECT_EQ(k.Line, 1u);
  EXPECT_EQ(k.ExercisesPerCombinator, 5);
  // The last exercise in the file first; blanks inside both fields dropped.
  EXPECT_EQ(Redexes(k), (std::vector<std::string>{"KIxy", "Kx(yz)u", "Kxyz", "K(xy)z", "Kxy"}));
  EXPECT_EQ(TextOf(k.Exercises[3].Reduct), "xy");
  EXPECT_EQ(k.Exercises[3].Line, 3u);
  EXPECT_EQ(exercises.Combinators[1].Line, 31u);  // W, the last in the file
}

TEST(StepExercises, LineKinds) {
  // Only the first character tells a combinator line; "(", a digit and an
  // empty line start exercises. Lines before the first combinator belong to none.
  const std::vector<ExerciseFileLine> lines = {
      {ExerciseLine("Kxy", "x"), 1, false}, {"\x83 (\"Г\") is a letter too", 2, false},
      {"(Kx)y             x", 3, false},   {"1", 4, false},
      {"", 5, false},                       {"s xyz", 6, false},
      {"  K x y z         x   z", 7, false}};
  const StepExercises exercises = GroupStepExercises(lines);
  EXPECT_EQ(exercises.UnclaimedLines, std::vector<std::uint32_t>{1});
  EXPECT_EQ(Letters(exercises), "\x83s");
  EXPECT_EQ(Redexes(exercises.Combinators[0]), (std::vector<std::string>{"", "", "x)y"}));
  EXPECT_EQ(TextOf(exercises.Combinators[0].Exercises[2].Reduct), "x");
  EXPECT_EQ(TextOf(exercises.Combinators[1].Exercises[0].Redex), "Kxyz");
  EXPECT_EQ(TextOf(exercises.Combinators[1].Exercises[0].Reduct), "xz");
}

TEST(StepExercises, OnlyTheFieldsAreRead) {
  // Columns 1, 2, 18 and everything after 33 are not read.
  const std::string line = std::string("((") + "Bxyzuuuuuuuuuuu" + "Q" + "rx(yz)uuuuuuuuu" + "Rest";
  // The redex fills columns 3 to 17 and the reduct 19 to 33, 15 characters each. With no blanks in
  // the line, a field read one column off would pick up a bracket, the Q or the R of "Rest".
  const StepExercises exercises =
      GroupStepExercises(std::vector<ExerciseFileLine>{{"B", 1, false}, {line, 2, false}});
  ASSERT_EQ(exercises.Combinators.size(), 1u);
  ASSERT_EQ(exercises.Combinators[0].Exercises.size(), 1u);
  const StepExercise& e = exercises.Combinators[0].Exercises[0];
  EXPECT_EQ(TextOf(e.Redex), "Bxyzuuuuuuuuuuu");
  EXPECT_EQ(TextOf(e.Reduct), "rx(yz)uuuuuuuuu");
}

TEST(StepExercises, ALongLineIsReadAsTwoLines) {
  ScratchDirectory dir;
  std::string longLine = ExerciseLine("Kxy", "x");
  // The blanks bring the first part to 71 characters, where the reader cuts, so the second
  // exercise starts a piece of its own with its columns in place.
  longLine.resize(71, ' ');
  longLine += ExerciseLine("Kyz", "y");
  testing::WriteFileBytes("cmb.txt", "K\r\n" + longLine + "\r\n  Kzu             z\r\n");
  const std::vector<ExerciseFileLine> lines = ReadExerciseLines("cmb.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].Number, 2u);
  EXPECT_TRUE(lines[1].Continued);
  EXPECT_EQ(lines[2].Text, ExerciseLine("Kyz", "y"));
  // Both pieces carry the number of the line they came from, so the next line is still 3.
  EXPECT_EQ(lines[2].Number, 2u);
  EXPECT_EQ(lines[3].Number, 3u);
  EXPECT_EQ(Redexes(ReadStepExercises().Combinators[0]), (std::vector<std::string>{"Kzu", "Kyz", "Kxy"}));
}

TEST(StepExercises, AMissingFileStopsTheProgram) {
  ScratchDirectory dir;
  // Nothing is written to the scratch directory first, so the default name cmb.txt is not found.
  EXPECT_EQ(testing::StopMessage([] { ReadStepExercises(); }), "cmb.txt : file not found (Open)");
}

TEST(StepExercises, EveryExerciseCanBeDrawnAndNoneTwice) {
  // The shipped file has nine or ten exercises a combinator; a run draws five
  // of each, and all six combinators.
  const StepExercises file = ReadStepExercises(CLTUTOR_SOURCE_DIR "/data/cmb.txt");
  std::map<char, std::set<std::string>> drawnAtAll;
  std::set<int> drawnOfTwo;
  // Fixed seeds make the draws repeatable from one test run to the next.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    ScriptedConsole console("", seed);
    StartScreen(console);
    // PickByIndex takes the drawn entry out of its list, which is what ends the loop below. Each
    // seed therefore works on a copy, and the full lists stay in file for the final count.
    StepExercises run = file;
    std::set<char> letters;
    while (!run.Combinators.empty()) {
      CombinatorExercises entry = PickByIndex(run.Combinators);
      EXPECT_TRUE(letters.insert(entry.Letter).second) << "drawn twice: " << entry.Letter;
      std::set<std::string> redexes;
      for (int pick = 0; pick < entry.ExercisesPerCombinator; ++pick) {
        const std::string redex(TextOf(PickByIndex(entry.Exercises).Redex));
        EXPECT_TRUE(redexes.insert(redex).second) << "drawn twice: " << redex;
        drawnAtAll[entry.Letter].insert(redex);
      }
    }
    // The last entry can be drawn while another remains.
    std::vector<int> two = {0, 1};
    drawnOfTwo.insert(PickByIndex(two));
    // The console lives for one pass of the loop, so the screen is stopped before it goes.
    StopScreen();
  }
  ASSERT_EQ(drawnAtAll.size(), 6u);
  // Distinct redex texts are counted, so this also needs every redex of a combinator in the
  // shipped file to be different.
  for (const CombinatorExercises& entry : file.Combinators)
    EXPECT_EQ(drawnAtAll[entry.Letter].size(), entry.Exercises.size()) << entry.Letter;
  EXPECT_EQ(drawnOfTwo, (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace cltutor
