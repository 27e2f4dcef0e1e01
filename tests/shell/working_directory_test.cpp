#include "shell/working_directory.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace cltutor {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

struct HomeCase {
  std::map<std::string, std::string> environment;
  std::string directory;
};

class OwnWorkingDirectoryIs : public ::testing::TestWithParam<HomeCase> {};

TEST_P(OwnWorkingDirectoryIs, FoundInTheEnvironmentInOrder) {
  const auto& environment = GetParam().environment;
  auto lookup = [&environment](const char* name) -> const char* {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(OwnWorkingDirectory(lookup), fs::path(GetParam().directory));
}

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
  fs::path home = scratch.Path() / "a" / "b" / "cltutor";
  PrepareWorkingDirectory(home, data);
  EXPECT_EQ(FileBytes(home / "cmb.txt"), "K\r\n");
  EXPECT_TRUE(fs::is_regular_file(home / "lab.txt"));
  EXPECT_EQ(FileBytes(home / "lab.txt"), "");
}

TEST(PrepareWorkingDirectory, NeverOverwritesAFileThatIsThere) {
  ScratchDirectory scratch;
  fs::path data = MakeData(scratch.Path() / "share", "new exercises\r\n");
  fs::path home = scratch.Path() / "home";
  fs::create_directories(home);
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
  std::string message = StopMessage([&] { PrepareWorkingDirectory(home, fs::path()); });
  EXPECT_EQ(message, "cltutor: " + (home / "cmb.txt").string() +
                         " is missing, and the tutor's own cmb.txt was not found to copy there (install "
                         "cltutor, or run it from its build directory)");
}

TEST(PrepareWorkingDirectory, SaysWhyTheDirectoryCannotBeMade) {
  ScratchDirectory scratch;
  WriteFileBytes(scratch.Path() / "plain", "a file, not a directory");
  fs::path home = scratch.Path() / "plain" / "cltutor";
  std::string message = StopMessage([&] { PrepareWorkingDirectory(home, fs::path()); });
  EXPECT_EQ(message.rfind("cltutor: cannot create the working directory " + home.string() + ": ", 0), 0u)
      << message;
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
  EXPECT_EQ(FindTutorData(bin, places), fs::path());
  fs::path installed = MakeData(scratch.Path() / "prefix" / "share" / "cltutor", "installed\r\n");
  EXPECT_EQ(FindTutorData(bin, places), installed);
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
  fs::remove("lab.txt");
  fs::create_symlink("lab.txt", "lab.txt");  // a loop of links
  EXPECT_EQ(StopMessage([] { RequireJournal(); }), "lab.txt : path not found (Open)");
}

}  // namespace
}  // namespace cltutor
