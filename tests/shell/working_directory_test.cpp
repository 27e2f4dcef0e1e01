/*
 * Checks how the tutor chooses, fills and verifies the directory it works in. The choice comes
 * from environment variables, seeding copies the two data files where they are absent, a separate
 * search decides where those files come from, and a last check demands the journal. Tests that
 * touch files begin with a ScratchDirectory, which also becomes the current directory, so relative
 * names such as lab.txt resolve inside it. Expected failures are compared through StopMessage,
 * which turns a thrown ProgramStop into text and gives an empty string when nothing is thrown.
 */
#include "shell/working_directory.h"

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_faults.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

struct HomeCase {
  // A name absent from the map stands for an unset variable, which is a different case from a name
  // mapped to an empty string.
  std::map<std::string, std::string> environment;
  std::string directory;
};

class OwnWorkingDirectoryIs : public ::testing::TestWithParam<HomeCase> {};

TEST_P(OwnWorkingDirectoryIs, FoundInTheEnvironmentInOrder) {
  const auto& environment = GetParam().environment;
  // Mimics getenv: null for an unset name, otherwise a pointer into the map's own string, valid
  // because the parameter outlives the call.
  auto lookup = [&environment](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(OwnWorkingDirectory(lookup), fs::path(GetParam().directory));
}

// CLTUTOR_HOME wins and is taken as it stands; XDG_DATA_HOME comes next with cltutor appended;
// HOME is last with .local/share/cltutor appended. An empty value counts as unset, and a relative
// XDG_DATA_HOME is passed over, so "relative" still ends in /home/ann/.local/share/cltutor.
INSTANTIATE_TEST_SUITE_P(
    Environments, OwnWorkingDirectoryIs,
    ::testing::Values(
        HomeCase{{{"HOME", "/home/ann"}}, "/home/ann/.local/share/cltutor"},
        HomeCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}}, "/data/ann/cltutor"},
        HomeCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "relative"}}, "/home/ann/.local/share/cltutor"},
        HomeCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}}, "/home/ann/.local/share/cltutor"},
        HomeCase{{{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}, {"CLTUTOR_HOME", "/lessons/ann"}},
                 "/lessons/ann"},
        HomeCase{{{"HOME", "/home/ann"}, {"CLTUTOR_HOME", ""}}, "/home/ann/.local/share/cltutor"}));

// A data directory as the tutor ships it: cmb.txt and an empty lab.txt.
fs::path MakeData(const fs::path& at, std::string_view exercises) {
  fs::create_directories(at);
  WriteFileBytes(at / "cmb.txt", exercises);
  WriteFileBytes(at / "lab.txt", "");
  return at;
}

TEST(PrepareWorkingDirectory, CreatesTheDirectoryTreeAndCopiesTheFiles) {
  ScratchDirectory scratch;
  fs::path data = MakeData(scratch.Path() / "share", "K\r\n");
  // Neither a nor b exists yet, so the whole chain of parents has to be made.
  fs::path home = scratch.Path() / "a" / "b" / "cltutor";
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(FileBytes(home / "cmb.txt"), "K\r\n");
  EXPECT_TRUE(fs::is_regular_file(home / "lab.txt"));
  EXPECT_EQ(FileBytes(home / "lab.txt"), "");
}

// Installed data is read-only; the copies are the student's own files.
TEST(PrepareWorkingDirectory, ACopyOfAReadOnlySourceIsWritableByItsOwner) {
  ScratchDirectory scratch;
  fs::path data = MakeData(scratch.Path() / "share", "K\r\n");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // The default option replaces the whole mode, so every write bit is gone from the sources before
  // the copy.
  for (const char* name : {"cmb.txt", "lab.txt"}) fs::permissions(data / name, readOnly);
  fs::path home = scratch.Path() / "home";
  PrepareWorkingDirectory(home, data);
  for (const char* name : {"cmb.txt", "lab.txt"}) {
    // The mode bits are examined instead of opening the file, since the superuser could write to
    // it whatever the bits say.
    const fs::perms perms = fs::status(home / name).permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << name;
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none) << name;
  }
}

TEST(PrepareWorkingDirectory, NeverOverwritesAFileThatIsThere) {
  ScratchDirectory scratch;
  fs::path data = MakeData(scratch.Path() / "share", "new exercises\r\n");
  fs::path home = scratch.Path() / "home";
  fs::create_directories(home);
  // Only the journal exists before the first run, which shows that each file is decided on its
  // own: lab.txt is kept while cmb.txt is still copied.
  WriteFileBytes(home / "lab.txt", "Ann        30\r\n");
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(FileBytes(home / "lab.txt"), "Ann        30\r\n");
  EXPECT_EQ(FileBytes(home / "cmb.txt"), "new exercises\r\n");
  WriteFileBytes(home / "cmb.txt", "own exercises\r\n");
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(FileBytes(home / "cmb.txt"), "own exercises\r\n");
  // With both files there, the data files are not needed at all.
  PrepareWorkingDirectory(home, fs::path());
  EXPECT_EQ(FileBytes(home / "lab.txt"), "Ann        30\r\n");
}

TEST(PrepareWorkingDirectory, SaysWhatIsMissingWithoutTheDataFiles) {
  ScratchDirectory scratch;
  fs::path home = scratch.Path() / "home";
  // An empty data path means that no data files were found, the same value FindTutorData returns
  // in that case.
  std::string message = StopMessage([&] { PrepareWorkingDirectory(home, fs::path()); });
  EXPECT_EQ(message, "cltutor: " + (home / "cmb.txt").string() +
                         " is missing, and the tutor's own cmb.txt was not found to copy there (install "
                         "cltutor, or run it from its build directory)");
}

TEST(PrepareWorkingDirectory, SaysWhyTheDirectoryCannotBeMade) {
  ScratchDirectory scratch;
  // A plain file in place of a parent directory makes creation fail for every user, the superuser
  // included, which a permission bit would not.
  WriteFileBytes(scratch.Path() / "plain", "a file, not a directory");
  fs::path home = scratch.Path() / "plain" / "cltutor";
  std::string message = StopMessage([&] { PrepareWorkingDirectory(home, fs::path()); });
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the system's reason after it open.
  EXPECT_EQ(message.rfind("cltutor: cannot create the working directory " + home.string() + ": ", 0), 0u)
      << message;
}

// The names in `directory`: the seeding leaves no temporary file behind.
std::vector<std::string> Names(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order; sorting lets callers compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// A copy that fails midway, as on a full disk, leaves no cmb.txt, so that
// the next start, with room again, seeds a whole one.
TEST(PrepareWorkingDirectory, ACopyThatFailsLeavesNoFileAndTheNextStartSeedsAWholeOne) {
  ScratchDirectory scratch;
  const std::string exercises(3000, 'K');
  fs::path data = MakeData(scratch.Path() / "share", exercises);
  fs::path home = scratch.Path() / "home";
  std::size_t write = 0;
  {
    // A rehearsal into another directory records the file operations, so that home stays untouched
    // for the failing run. The inner scope ends this plan before the next one begins.
    const FileFaultPlan listing;
    PrepareWorkingDirectory(scratch.Path() / "listed", data);
    const auto& operations = listing.Operations();
    while (write < operations.size() && operations[write].operation != FileOperation::Write) ++write;
    // Without a Write in the list the index would equal the size, and the fault below would hit
    // nothing.
    ASSERT_LT(write, operations.size());
  }
  {
    // The index counts from 0 and the plan's number from 1: a first Write at index 4 is operation
    // 5. That write belongs to cmb.txt, which is copied before lab.txt.
    const FileFaultPlan full(static_cast<std::uint32_t>(write + 1), ENOSPC);
    EXPECT_EQ(StopMessage([&] { PrepareWorkingDirectory(home, data); }),
              "cltutor: cannot copy cmb.txt into " + home.string() + ": " + std::strerror(ENOSPC));
  }
  // The directory itself stays, but lab.txt is absent too: the failure stops the seeding before
  // the second file.
  EXPECT_EQ(Names(home), std::vector<std::string>{});
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(Names(home), (std::vector<std::string>{"cmb.txt", "lab.txt"}));
  EXPECT_EQ(FileBytes(home / "cmb.txt"), exercises);
}

// The same on a file system that is really full: a small tmpfs, where the
// test may mount one (as the superuser).
TEST(PrepareWorkingDirectory, OnAFullFileSystemNoPartOfAFileStays) {
  ScratchDirectory scratch;
  fs::path home = scratch.Path() / "small";
  fs::create_directory(home);
  if (::mount("tmpfs", home.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "): the fault plan test stands in";
  // Declared after scratch and home, so it is destroyed before them, also on an early return from
  // an ASSERT. The unmount must come first, because a mount point still in use cannot be removed
  // with the scratch directory.
  struct Unmount {
    const fs::path& at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{home};
  const std::string exercises = FileBytes(CLTUTOR_SOURCE_DIR "/data/cmb.txt");
  // FileBytes gives an empty string for an unreadable file, which would otherwise pass on
  // unnoticed as the data to copy.
  ASSERT_FALSE(exercises.empty());
  // The source lies outside the small file system and takes none of its room.
  fs::path data = MakeData(scratch.Path() / "share", exercises);
  {
    std::ofstream filler(home / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // 64 blocks of 4096 bytes are 256 KiB, four times the 64k limit, so the loop ends on a failed
    // write. The stream closes with the block, before the seeding starts.
    for (int n = 0; n < 64 && filler.write(block.data(), block.size()); ++n) {
    }
  }
  const std::string message = StopMessage([&] { PrepareWorkingDirectory(home, data); });
  EXPECT_EQ(message, "cltutor: cannot copy cmb.txt into " + home.string() + ": " + std::strerror(ENOSPC));
  EXPECT_EQ(Names(home), std::vector<std::string>{"filler"});
  fs::remove(home / "filler");
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(FileBytes(home / "cmb.txt"), exercises);
  EXPECT_EQ(Names(home), (std::vector<std::string>{"cmb.txt", "lab.txt"}));
}

TEST(FindTutorData, PrefersTheInstalledFilesAndTakesTheSourceTreeOnlyInTheBuildTree) {
  ScratchDirectory scratch;
  fs::path bin = scratch.Path() / "prefix" / "bin";
  fs::path build = scratch.Path() / "build";
  fs::create_directories(bin);
  fs::create_directories(build);
  fs::path source = MakeData(scratch.Path() / "source" / "data", "source\r\n");
  const std::string sourceText = source.string();
  const std::string buildText = build.string();
  const DataPlaces places = {.fromProgram = "../share/cltutor", .buildTree = buildText, .sourceData = sourceText};

  EXPECT_EQ(FindTutorData(build, places), source);
  // The program is outside the build tree and nothing is installed yet, so the source tree must
  // not be offered.
  EXPECT_EQ(FindTutorData(bin, places), fs::path());
  fs::path installed = MakeData(scratch.Path() / "prefix" / "share" / "cltutor", "installed\r\n");
  // Path equality compares the text, not the file, so the result has to come back without the
  // "bin/.." that joining fromProgram to bin would leave.
  EXPECT_EQ(FindTutorData(bin, places), installed);
  // An unknown program directory finds nothing, even though an installed copy now exists.
  EXPECT_EQ(FindTutorData(fs::path(), places), fs::path());
}

TEST(RequireJournal, PassesWhenTheJournalIsThere) {
  ScratchDirectory scratch;
  WriteFileBytes(scratch.Path() / "lab.txt", "");
  EXPECT_EQ(StopMessage([] { RequireJournal(); }), "");
}

TEST(RequireJournal, NamesTheDirectoryAndTheWaysOutWhenTheJournalIsMissing) {
  ScratchDirectory scratch;
  EXPECT_EQ(StopMessage([] { RequireJournal(); }),
            "lab.txt : file not found (Open)\ncltutor: the working directory " + fs::current_path().string() +
                " has no lab.txt: create an empty lab.txt there, or start cltutor --home to work in the "
                "tutor's own working directory");
}

TEST(RequireJournal, GivesOnlyTheFileMessageForAJournalThatCannotBeOpened) {
  ScratchDirectory scratch;
  fs::create_directory("lab.txt");
  EXPECT_EQ(StopMessage([] { RequireJournal(); }), "lab.txt : not a regular file (Open)");
  // The name must be free before a link can take it.
  fs::remove("lab.txt");
  fs::create_symlink("lab.txt", "lab.txt");  // a loop of links
  // Resolving the loop fails with an error other than a missing file, so the advice to create
  // lab.txt is not given.
  EXPECT_EQ(StopMessage([] { RequireJournal(); }), "lab.txt : path not found (Open)");
}

}  // namespace
}  // namespace cltutor
