// The shipped exercise file of the reduction-step topic: its layout, and that
// every exercise's reduct is what one normal-order step of the engine gives.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_access.h"
#include "support/scratch_directory.h"
#include "terms/term_test_support.h"

namespace cltutor {
namespace {

constexpr const char* kExerciseFile = CLTUTOR_SOURCE_DIR "/data/cmb.txt";

struct Exercise {
  std::string line;
  std::string redex;
  std::string reduct;
};

struct Group {
  char letter = 0;
  std::vector<Exercise> exercises;
};

bool IsGroupLetter(char c) {
  int code = static_cast<unsigned char>(c);
  return (code >= 65 && code <= 90) || (code >= 97 && code <= 132);
}

// Characters `from` to `to` (counted from 1) of the line, without blanks.
std::string Range(std::string_view line, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from - 1; i < to && i < line.size(); ++i)
    if (line[i] != ' ') text += line[i];
  return text;
}

// The file read as the topic reads it: lines of at most 71 characters.
std::vector<std::string> FileLines() {
  TextFile file = TextFile::Open(kExerciseFile);
  std::vector<std::string> lines;
  for (;;) {
    std::string field(71, ' ');
    std::size_t n = file.ReadLine(field);
    if (file.AtEnd()) break;
    lines.push_back(field.substr(0, n));
  }
  file.Close();
  return lines;
}

std::vector<Group> FileGroups() {
  std::vector<Group> groups;
  for (const std::string& line : FileLines()) {
    if (!line.empty() && IsGroupLetter(line[0])) {
      groups.push_back({line[0], {}});
    } else if (!groups.empty()) {
      groups.back().exercises.push_back({line, Range(line, 3, 17), Range(line, 19, 33)});
    } else {
      ADD_FAILURE() << "an exercise line before the first combinator line: " << line;
    }
  }
  return groups;
}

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

TEST(ExerciseFile, Layout) {
  std::vector<std::string> lines = FileLines();
  ASSERT_FALSE(lines.empty());
  ASSERT_FALSE(lines[0].empty());
  EXPECT_TRUE(IsGroupLetter(lines[0][0]));

  std::vector<Group> groups = FileGroups();
  std::string letters;
  for (const Group& g : groups) letters += g.letter;
  std::string sorted = letters;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "BCIKSW") << "the six standard combinators, once each";

  for (const Group& g : groups) {
    EXPECT_GE(g.exercises.size(), 5u) << g.letter;
    for (const Exercise& e : g.exercises) {
      // Characters 1, 2 and 18 and everything after 33 are not read.
      EXPECT_EQ(Range(e.line, 1, 2), "") << e.line;
      EXPECT_EQ(Range(e.line, 18, 18), "") << e.line;
      EXPECT_EQ(Range(e.line, 34, e.line.size()), "") << e.line;
      EXPECT_FALSE(e.redex.empty()) << e.line;
      EXPECT_FALSE(e.reduct.empty()) << e.line;
      EXPECT_LE(e.redex.size(), 15u) << e.line;
      EXPECT_LE(e.reduct.size(), 15u) << e.line;
    }
  }
}

TEST(ExerciseFile, EachReductIsOneStepOfItsCombinator) {
  for (const Group& g : FileGroups()) {
    for (const Exercise& e : g.exercises) {
      testing::FreshEngine();
      testing::ReadOutcome redex = testing::Read(e.redex);
      testing::ReadOutcome reduct = testing::Read(e.reduct);
      ASSERT_FALSE(redex.aborted) << e.redex;
      ASSERT_FALSE(reduct.aborted) << e.reduct;
      const StepResult step = ReduceStep(redex.term);
      ASSERT_TRUE(step.Made()) << e.redex;
      EXPECT_EQ(step.rule, g.letter) << e.redex;
      EXPECT_TRUE(TermsEqual(redex.term, reduct.term))
          << e.redex << " gives " << testing::Written(redex.term) << ", the file says " << e.reduct;
    }
  }
}

}  // namespace
}  // namespace cltutor
