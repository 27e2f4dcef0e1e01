// cltutor-check exercises: every fault of a file on a line of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "fixtures/broken_exercise_files.h"
#include "fixtures/teachers_exercise_files.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::BrokenExerciseFile;
using testing::Cp866Of;
using testing::ScratchDirectory;

using testing::CheckRun;
// The subcommand word is still passed in each call, so that global options such as --lang can
// stand before it.
constexpr auto CheckExercises = testing::Check;

// The fixture holds no state: the bytes to write and the faults to expect both come from the
// parameter.
class BrokenFiles : public ::testing::TestWithParam<BrokenExerciseFile> {};

// The scratch directory comes first in the body, because the write and the check both use the bare
// name cmb.txt, and the expected lines begin with that name as it was given.
TEST_P(BrokenFiles, EveryFaultWithItsLine) {
  ScratchDirectory dir;
  testing::WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(GetParam()));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  std::vector<std::string> expected;
  for (const auto& fault : GetParam().faults)
    expected.push_back("cmb.txt:" + std::to_string(fault.line) + ": " + fault.text);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::Unwrapped(run.lines), expected);
  EXPECT_EQ(run.err, "");
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once in a suite. "a line too long" becomes "alinetoolong", so two descriptions that differ only
// in blanks or punctuation would collide. The cast is needed because isalnum is undefined for a
// negative char.
std::string TestName(std::string_view what) {
  std::string name;
  for (char c : what)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFiles, ::testing::ValuesIn(testing::BrokenExerciseFiles()),
                         [](const auto& test) { return TestName(test.param.what); });

// Here the exit status and the full output belong to the parameter too, so a case may be a file
// that passes, with notes or a summary in place of faults.
class TeachersFiles : public ::testing::TestWithParam<testing::TeachersExerciseFile> {};

TEST_P(TeachersFiles, WhatTheCheckSays) {
  ScratchDirectory dir;
  // The case's bytes member is called with the lines of a sound file and makes its own file from
  // them, so each case depends on what SoundExerciseLines returns.
  testing::WriteFileBytes("cmb.txt", GetParam().bytes(testing::SoundExerciseLines()));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(testing::Unwrapped(run.lines), GetParam().check);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, TeachersFiles, ::testing::ValuesIn(testing::TeachersExerciseFiles()),
                         [](const auto& test) { return TestName(test.param.what); });

// Five exercises are the least a combinator may have, so 30 is the smallest total with which six
// combinators pass.
TEST(ExerciseFileCheck, ASoundFileGetsASummary) {
  CheckRun run = CheckExercises({"exercises", testing::kSoundExerciseFile});
  EXPECT_EQ(run.status, 0);
  // The file's whole name may take the line past its width: unwrapped.
  EXPECT_EQ(testing::Unwrapped(run.lines), std::vector<std::string>{std::string(testing::kSoundExerciseFile) +
                                                ": 6 combinators, 30 exercises, no faults"});
  EXPECT_EQ(run.err, "");
}

TEST(ExerciseFileCheck, FaultsInRussian) {
  ScratchDirectory dir;
  // The case is picked by its place in the table: it has to stay the fourth entry, the one with
  // four exercises for K, or the expected text below no longer fits.
  testing::WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(testing::BrokenExerciseFiles()[3]));
  CheckRun run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  // These lines are compared as printed, without Unwrapped, so the Russian message also has to fit
  // on one line.
  EXPECT_EQ(run.lines, std::vector<std::string>{
                           "cmb.txt:1: у комбинатора K упражнений: 4, а нужно не меньше 5"});
  run = CheckExercises({"--lang", "ru", "exercises", testing::kSoundExerciseFile});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(testing::Unwrapped(run.lines).back(),
            std::string(testing::kSoundExerciseFile) + ": комбинаторов 6, упражнений 30, ошибок нет");
}

TEST(ExerciseFileCheck, TheLongLineFaultInRussian) {
  ScratchDirectory dir;
  const auto& files = testing::BrokenExerciseFiles();
  // The case is found by its description, so it may move within the table but not be renamed. The
  // string_view makes == compare characters even where the description is a char pointer. The
  // assertion after the search has to stop the test, since end() must not be dereferenced.
  const auto tooLong = std::find_if(files.begin(), files.end(),
                                    [](const auto& file) { return std::string_view(file.what) == "a line too long"; });
  ASSERT_NE(tooLong, files.end());
  testing::WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(*tooLong));
  CheckRun run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::Unwrapped(run.lines),
            std::vector<std::string>{"cmb.txt:6: строка длиннее 71 символа, остаток читается как новая строка"});
}

// A tab on a faulty line read in several pieces is told once.
TEST(ExerciseFileCheck, AFaultyLongLineWithATabGetsOneTabNote) {
  ScratchDirectory dir;
  std::vector<std::string> lines = testing::SoundExerciseLines();
  lines[1] = "\tKxy" + std::string(14, ' ') + "x" + std::string(60, ' ') + "\tKIx  I";
  testing::WriteFileBytes("cmb.txt", testing::Joined(lines, "\r\n"));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> faults = testing::Unwrapped(run.lines);
  EXPECT_EQ(std::count_if(faults.begin(), faults.end(),
                          [](const std::string& line) { return line.find("holds a tab") != std::string::npos; }),
            1)
      << ::testing::PrintToString(faults);
  EXPECT_NE(std::find(faults.begin(), faults.end(),
                      "cmb.txt:2: the line is longer than 71 characters, the rest is read as another line"),
            faults.end());
}

TEST(ExerciseFileCheck, TheFormAndTheWarningsInRussian) {
  ScratchDirectory dir;
  std::vector<std::string> lines = testing::SoundExerciseLines();
  // The added remark carries the result past column 33, which is a warning and leaves the status
  // at 0. The text is still plain ASCII, the same in UTF-8 and CP866, so the only note on the
  // file's form is the one about LF.
  lines[1] += "                  (the simplest)";
  testing::WriteFileBytes("cmb.txt", Cp866ToUtf8(testing::Joined(lines, "\n")));
  CheckRun run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "cmb.txt: строки кончаются одним LF; программа читает их как CR LF",
                           "cmb.txt:2: предупреждение: результат выходит за колонку 33",
                           "cmb.txt: комбинаторов 6, упражнений 30, ошибок нет"}));
  // The Cyrillic remark makes the UTF-8 bytes differ from the CP866 ones, so the encoding is now
  // noted. The lines keep their earlier change, and CR LF takes the note on line ends away.
  lines[0] += Cp866Of("   канцелятор");
  testing::WriteFileBytes("cmb.txt", Cp866ToUtf8(testing::Joined(lines, "\r\n")));
  run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.front(), "cmb.txt: он в кодировке UTF-8; программа читает его как CP866");
  lines.insert(lines.begin(), "\xC1 xy = x");
  testing::WriteFileBytes("cmb.txt", testing::Joined(lines, "\r\n"));
  run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(testing::Unwrapped(run.lines).back(),
            "cmb.txt:1: в нём байты, которые в CP866 - символы рамок, а в другой кодировке "
            "(Windows-1251, KOI8-R) - буквы; программа читает только CP866 и UTF-8");
}

// A file of 100 MB is read as far as 1 MiB, and the fault names the limit.
TEST(ExerciseFileCheck, OnlyTheFirstMebibyteIsRead) {
  ScratchDirectory dir;
  // The helper returns the number of the line in which the limit falls. The file is some 95 times
  // longer than the limit, so reading on would bring faults with higher line numbers.
  const std::uint32_t cut = testing::WriteOverlongExerciseFile("cmb.txt", 100'000'000);
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.lines.empty());
  const std::string prefix = "cmb.txt:" + std::to_string(cut) + ": ";
  const std::vector<std::string> lines = testing::Unwrapped(run.lines);
  EXPECT_EQ(lines.front(), prefix + "the file is longer than 1 MiB (1048576 bytes), the rest is not read");
  // The line cut short may have faults of its own; none of the rest is read.
  for (const std::string& line : lines) EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
}

// A file read as CP866 because of a NUL or of one byte that is no UTF-8 says
// so after its faults; a fault of its own names the byte and its line.
TEST(ExerciseFileCheck, ANulByteAndAStrayUtf8ByteAreNamedAtTheirLines) {
  ScratchDirectory dir;
  std::vector<std::string> lines = testing::SoundExerciseLines();
  lines.insert(lines.begin() + 6, {Cp866Of("Б xy = x (как K)"), lines[1], lines[2], lines[3], lines[4], lines[5]});
  const std::string cp866 = testing::Joined(lines, "\r\n");
  const std::string utf8 = Cp866ToUtf8(cp866);
  // Where line 8, the first exercise of the group, starts.
  const auto line8 = [](const std::string& bytes) { return bytes.find("\r\n", bytes.find(" xy = x (")) + 2; };
  struct Case {
    std::string bytes;
    std::string named;
  };
  const std::size_t at = line8(cp866);
  const std::size_t utf8At = line8(utf8);
  // The NUL is built with std::string(1, '\0') because a literal "\0" would be appended as an
  // empty string. Byte 0xFF can't occur in UTF-8.
  const std::vector<Case> cases = {
      {std::string(1, '\0') + cp866, "cmb.txt:1: it holds a NUL byte, which no text holds: the tutor takes it for the end of a field"},
      {cp866.substr(0, at + 2) + std::string(1, '\0') + cp866.substr(at + 2),
       "cmb.txt:8: it holds a NUL byte, which no text holds: the tutor takes it for the end of a field"},
      {utf8.substr(0, utf8At + 2) + std::string(1, '\0') + utf8.substr(utf8At + 2),
       "cmb.txt:8: it holds a NUL byte, which no text holds: the tutor takes it for the end of a field"},
      {utf8.substr(0, utf8At) + "\xFF" + utf8.substr(utf8At),
       "cmb.txt:8: byte 0xFF is no UTF-8, though the rest of the file is: the tutor reads its bytes as CP866"},
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes("cmb.txt", c.bytes);
    CheckRun run = CheckExercises({"exercises", "cmb.txt"});
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(testing::Unwrapped(run.lines).back(), c.named);
  }
}

TEST(ExerciseFileCheck, ALoopOfSymbolicLinksIsNamedAsOne) {
  ScratchDirectory dir;
  // A link may be made before its target exists, so this one can name itself; following it fails
  // with ELOOP.
  ASSERT_EQ(::symlink("cmb.txt", "cmb.txt"), 0);
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.lines.empty());
  // The leading line feed in the text searched for requires the explanation to stand on a line of
  // its own, after another message.
  EXPECT_NE(run.err.find("\ncmb.txt: the name is a loop of symbolic links, which leads to no file\n"),
            std::string::npos)
      << run.err;
}

// A file of many faults: the first 100, then how many more.
TEST(ExerciseFileCheck, AtMostAHundredFaultsThenHowManyMore) {
  ScratchDirectory dir;
  std::vector<std::string> lines = testing::SoundExerciseLines();
  for (int i = 0; i < 130; ++i) lines.insert(lines.begin() + 1, "  Kxy");  // no reduct
  testing::WriteFileBytes("cmb.txt", testing::Joined(lines, "\r\n"));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  ASSERT_EQ(run.lines.size(), 101u);
  EXPECT_EQ(run.lines[99], "cmb.txt:101: no reduct in columns 19 to 33");
  EXPECT_EQ(run.lines[100], "cmb.txt: 30 more faults and warnings not shown");
  run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  ASSERT_EQ(run.lines.size(), 101u);
  EXPECT_EQ(run.lines[100], "cmb.txt: ещё не показано ошибок и предупреждений: 30");
  // One line of a mebibyte gives no flood either.
  testing::WriteFileBytes("cmb.txt", "K xy = x\r\n  " + std::string(1 << 20, '#'));
  run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(testing::Unwrapped(run.lines).size(), 101u);
}

// What is no regular file is refused unread, with what an exercise file must be.
TEST(ExerciseFileCheck, ADeviceOrAFifoIsRefusedWithTheLimit) {
  ScratchDirectory dir;
  // No process opens the FIFO for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  for (const std::string name : {"/dev/zero", "fifo"}) {
    CheckRun run = CheckExercises({"exercises", name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines, std::vector<std::string>{});
    EXPECT_EQ(run.err, name + " : not a regular file (Open)\n" + name +
                           ": an exercise file is a regular file of at most 1 MiB (1048576 bytes)\n");
  }
}

TEST(ExerciseFileCheck, AMissingFileGivesTheFileMessage) {
  ScratchDirectory dir;
  // Nothing has been written to the new directory, so the name is missing. The status is 1, not
  // the 2 of a wrong call.
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.err, "cmb.txt : file not found (Open)\n");
}

}  // namespace
}  // namespace cltutor
