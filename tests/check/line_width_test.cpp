// Every line cltutor-check prints keeps the 80 characters of the tutor's
// line: the width helper itself, and every call over the fuzz corpora (Check
// holds each of its lines to the width).
#include "check/line_width.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::Check;

// The mark counts towards the width: "abcd" cut to 3 keeps two characters and adds ">". The letter
// ж has two bytes in UTF-8, so "жж>" is five bytes but three characters. Text that fits gets no
// mark, even at width 0.
TEST(LineWidth, CutsWithTheMarkAndCountsCharactersNotBytes) {
  EXPECT_EQ(CutToWidth("abc", 3), "abc");
  EXPECT_EQ(CutToWidth("abcd", 3), "ab>");
  EXPECT_EQ(CutToWidth("жжжж", 3), "жж>");
  EXPECT_EQ(CharacterCount("жж>"), 3u);
  EXPECT_EQ(CutToWidth("", 0), "");
}

// Lines after the first start with two blanks that count towards the width, so at width 4 a long
// word fills four characters and then two a line. Leading blanks of the text are kept and are no
// place to break: "   lead" is cut after five characters.
TEST(LineWidth, WrapsAtBlanksAndBreaksAWordLongerThanALine) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapToWidth("one two three", 9), (Lines{"one two", "  three"}));
  EXPECT_EQ(WrapToWidth("one two", 7), (Lines{"one two"}));
  EXPECT_EQ(WrapToWidth("abcdefghij", 4), (Lines{"abcd", "  ef", "  gh", "  ij"}));
  EXPECT_EQ(WrapToWidth("ж ж ж ж ж", 5), (Lines{"ж ж ж", "  ж ж"}));
  EXPECT_EQ(WrapToWidth("", 5), (Lines{""}));
  EXPECT_EQ(WrapToWidth("   lead", 5), (Lines{"   le", "  ad"}));
}

// The iterator throws if the directory is missing, so a wrong path fails the test. The order of
// the files is unspecified.
std::vector<std::string> CorpusFiles(const std::string& target) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(CLTUTOR_SOURCE_DIR) + "/tests/fuzz/corpus/" + target))
    files.push_back(entry.path().string());
  return files;
}

// Binary mode keeps line ends and other bytes unchanged.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An input as an argument: up to its first NUL, as a command line holds it.
std::string AsArgument(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

TEST(LineWidth, EveryCallOverTheTermCorporaKeepsTheWidth) {
  for (const std::string target : {"fuzz_reader", "fuzz_steps"}) {
    for (const std::string& file : CorpusFiles(target)) {
      const std::string text = AsArgument(Bytes(file));
      SCOPED_TRACE(file);
      // The results are dropped on purpose, as a corpus input may be one that doesn't read.
      for (const std::string_view command : {"parse", "reduce", "iks", "ibcs"}) Check({command, text});
      Check({"judge", "reduce", text, text});
      Check({"--lang", "ru", "judge", "ibcs", text, "x"});
    }
  }
  for (const std::string& file : CorpusFiles("fuzz_define")) {
    const std::string bytes = AsArgument(Bytes(file));
    const std::string definition = bytes.substr(0, bytes.find('\n'));
    SCOPED_TRACE(file);
    // The first line is the definition and the rest the term. Without a line feed, three bytes
    // would give a start of 4, and substr throws beyond the end; min lowers it to 3, which gives
    // an empty term.
    Check({"reduce", "--define", definition, bytes.substr(std::min(bytes.size(), definition.size() + 1))});
  }
}

TEST(LineWidth, EveryFileOfTheExerciseCorpusKeepsTheWidth) {
  testing::ScratchDirectory dir;
  for (const std::string& file : CorpusFiles("fuzz_exercises")) {
    SCOPED_TRACE(file);
    // Each round reuses the name, and copy_file reports an error for an existing target unless
    // told to overwrite it.
    std::filesystem::copy_file(file, "cmb.txt", std::filesystem::copy_options::overwrite_existing);
    Check({"exercises", "cmb.txt"});
    Check({"--lang", "ru", "exercises", "cmb.txt"});
    Check({"exercises", file});  // its long name too
  }
}

}  // namespace
}  // namespace cltutor
