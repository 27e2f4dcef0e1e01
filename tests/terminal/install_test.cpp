// `cmake --install` of this build: both programs, their data and manual pages
// under the prefix, and an installed tutor that fills its working directory
// from the installed data.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheProgramsTheDataAndTheManualPagesUnderThePrefix) {
  TempDir prefix;
  ASSERT_FALSE(prefix.path().empty());
  std::string log;
  ASSERT_EQ(RunCommand({CLTUTOR_CMAKE, "--install", CLTUTOR_BINARY_DIR, "--prefix", prefix.path()}, &log), 0)
      << log;
  for (const char* program : {"bin/cltutor", "bin/cltutor-check"}) {
    const fs::perms perms = fs::status(prefix.File(program)).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
  }
  EXPECT_EQ(prefix.Read("share/cltutor/cmb.txt"), SourceFile("data/cmb.txt"));
  EXPECT_EQ(prefix.Read("share/cltutor/lab.txt"), "");

  std::string parsed;
  EXPECT_EQ(RunCommand({prefix.File("bin/cltutor-check"), "parse", "S(KS)K"}, &parsed), 0);
  EXPECT_EQ(parsed, "S(KS)K\n");

  for (const std::string page : {"cltutor", "cltutor-check"}) {
    const std::string file = prefix.File("share/man/man1/" + page + ".1");
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::string shown;
    if (RunCommand({"man", "-l", file}, &shown) != 0 && RunCommand({"man", "--version"}) != 0) {
      ADD_FAILURE() << "man is not installed: the manual pages cannot be rendered";
      continue;
    }
    EXPECT_NE(shown.find("NAME"), std::string::npos) << shown;
    EXPECT_NE(shown.find(page + " - "), std::string::npos) << shown;
    EXPECT_NE(shown.find("SYNOPSIS"), std::string::npos) << shown;
  }
}

// Started with --home, the installed tutor copies the installed cmb.txt. It
// runs in a session of its own, without a terminal, so it stops after that.
TEST(Install, TheInstalledTutorFillsItsWorkingDirectoryFromTheInstalledData) {
  TempDir prefix;
  ASSERT_FALSE(prefix.path().empty());
  ASSERT_EQ(RunCommand({CLTUTOR_CMAKE, "--install", CLTUTOR_BINARY_DIR, "--prefix", prefix.path()}), 0);
  WriteFile(prefix.File("share/cltutor/cmb.txt"), "K\r\nKab a\r\n");
  const std::string home = prefix.File("lessons/ann");
  EXPECT_EQ(RunCommand({"setsid", "-w", prefix.File("bin/cltutor"), "--home=" + home}), 2);
  EXPECT_EQ(prefix.Read("lessons/ann/cmb.txt"), "K\r\nKab a\r\n");
  EXPECT_EQ(prefix.Read("lessons/ann/lab.txt"), "");
}

}  // namespace
}  // namespace cltutor::testing
