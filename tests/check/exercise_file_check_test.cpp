// cltutor-check exercises: every fault of a file on a line of its own.
#include <sys/stat.h>

#include <gtest/gtest.h>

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
// Another name for Check and no wrapper: each call below still passes the subcommand "exercises"
// itself, with an option such as --lang placed before it.
constexpr auto CheckExercises = testing::Check;

class BrokenFiles : public ::testing::TestWithParam<BrokenExerciseFile> {};

// The file name is given relative, and each expected line begins with that name as given. The
// faults come from the same parameter as the bytes, so a case carries its own answer.
TEST_P(BrokenFiles, EveryFaultWithItsLine) {
  ScratchDirectory dir;
  testing::WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(GetParam()));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  std::vector<std::string> expected;
  // The whole list is compared below, so a missing fault, one too many or another order fails, and
  // so would a summary line after the faults.
  for (const auto& fault : GetParam().faults)
    expected.push_back("cmb.txt:" + std::to_string(fault.line) + ": " + fault.text);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.err, "");
}

// googletest takes letters and digits in a parameter's name but no spaces or punctuation, so "CR
// LF lines" becomes "CRLFlines". Names must also be unique and not empty: two descriptions that
// differ in punctuation alone would clash.
std::string TestName(std::string_view what) {
  std::string name;
  // The cast is needed because isalnum is undefined for a negative value, which a byte above 0x7F
  // is where char is signed.
  for (char c : what)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFiles, ::testing::ValuesIn(testing::BrokenExerciseFiles()),
                         [](const auto& test) { return TestName(test.param.what); });

class TeachersFiles : public ::testing::TestWithParam<testing::TeachersExerciseFile> {};

// Here the parameter also gives the status, so one suite can hold files that pass with notices as
// well as files that fail. The bytes are made by a call that is handed the sound lines.
TEST_P(TeachersFiles, WhatTheCheckSays) {
  ScratchDirectory dir;
  testing::WriteFileBytes("cmb.txt", GetParam().bytes(testing::SoundExerciseLines()));
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.lines, GetParam().check);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, TeachersFiles, ::testing::ValuesIn(testing::TeachersExerciseFiles()),
                         [](const auto& test) { return TestName(test.param.what); });

TEST(ExerciseFileCheck, ASoundFileGetsASummary) {
  CheckRun run = CheckExercises({"exercises", testing::kSoundExerciseFile});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, std::vector<std::string>{std::string(testing::kSoundExerciseFile) +
                                                ": 6 combinators, 30 exercises, no faults"});
  EXPECT_EQ(run.err, "");
}

// Index 3 must stay the case where K has four exercises: a case put in before it in
// BrokenExerciseFiles() makes this test read another file.
TEST(ExerciseFileCheck, FaultsInRussian) {
  ScratchDirectory dir;
  testing::WriteFileBytes("cmb.txt", BrokenExerciseFileBytes(testing::BrokenExerciseFiles()[3]));
  CheckRun run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.lines, std::vector<std::string>{
                           "cmb.txt:1: у комбинатора K упражнений: 4, а нужно не меньше 5"});
  run = CheckExercises({"--lang", "ru", "exercises", testing::kSoundExerciseFile});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.back(),
            std::string(testing::kSoundExerciseFile) + ": комбинаторов 6, упражнений 30, ошибок нет");
}

// Three files grow out of the same lines: one with notices about its form, one in UTF-8 and one
// with a byte that makes it fail. The lines are changed in place, so each step keeps the changes
// of the step before.
TEST(ExerciseFileCheck, TheFormAndTheWarningsInRussian) {
  ScratchDirectory dir;
  std::vector<std::string> lines = testing::SoundExerciseLines();
  // The padding pushes the text of the second line past column 33, which gives the warning at
  // cmb.txt:2. Notices and warnings leave the status at 0.
  lines[1] += "                  (the simplest)";
  testing::WriteFileBytes("cmb.txt", Cp866ToUtf8(testing::Joined(lines, "\n")));
  CheckRun run = CheckExercises({"--lang", "ru", "exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "cmb.txt: строки кончаются одним LF; программа читает их как CR LF",
                           "cmb.txt:2: предупреждение: результат выходит за колонку 33",
                           "cmb.txt: комбинаторов 6, упражнений 30, ошибок нет"}));
  // The Cyrillic word gives the conversion something outside ASCII, so now the file is told to be
  // UTF-8. With CR LF between the lines the notice about LF goes, and the encoding comes first.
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
  EXPECT_EQ(run.lines.back(),
            "cmb.txt:1: в нём байты, которые в CP866 - символы рамок, а в другой кодировке "
            "(Windows-1251, KOI8-R) - буквы; программа читает только CP866 и UTF-8");
}

// A file of 100 MB is read as far as 1 MiB, and the fault names the limit.
TEST(ExerciseFileCheck, OnlyTheFirstMebibyteIsRead) {
  ScratchDirectory dir;
  // The returned number is that of the line the limit falls in, so the test needs no knowledge of
  // how the long file is laid out.
  const std::uint32_t cut = testing::WriteOverlongExerciseFile("cmb.txt", 100'000'000);
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  ASSERT_FALSE(run.lines.empty());
  // Searching with rfind from position 0 can match at the start alone, so the loop below asks
  // whether each line begins with this prefix. A fault on line cut + 1 would fail it.
  const std::string prefix = "cmb.txt:" + std::to_string(cut) + ": ";
  EXPECT_EQ(run.lines.front(), prefix + "the file is longer than 1 MiB (1048576 bytes), the rest is not read");
  // The line cut short may have faults of its own; none of the rest is read.
  for (const std::string& line : run.lines) EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
}

// What is no regular file is refused unread, with what an exercise file must be.
TEST(ExerciseFileCheck, ADeviceOrAFifoIsRefusedWithTheLimit) {
  // A FIFO without a writer can block its reader and /dev/zero has no end, so that this test
  // returns at all is part of what it shows.
  ScratchDirectory dir;
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  for (const std::string name : {"/dev/zero", "fifo"}) {
    CheckRun run = CheckExercises({"exercises", name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines, std::vector<std::string>{});
    // Two lines on standard error: the message of the failed open, then the rule for exercise
    // files. Standard output stays empty, as no line of the file was judged.
    EXPECT_EQ(run.err, name + " : not a regular file (Open)\n" + name +
                           ": an exercise file is a regular file of at most 1 MiB (1048576 bytes)\n");
  }
}

// A missing file gets the open message alone, without the rule about regular files and the size
// limit that a device or a FIFO gets.
TEST(ExerciseFileCheck, AMissingFileGivesTheFileMessage) {
  ScratchDirectory dir;
  CheckRun run = CheckExercises({"exercises", "cmb.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.err, "cmb.txt : file not found (Open)\n");
}

}  // namespace
}  // namespace cltutor
