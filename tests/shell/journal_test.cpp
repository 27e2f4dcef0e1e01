/*
 * Runs RecordResult and ShowJournal on a lab.txt in a scratch directory and compares the file's
 * bytes and the drawn screen with exact text. A row is 8 characters of name, 3 blanks and up to 3
 * characters of score, read by position and not by separators. At most seven rows are kept, and a
 * new one is placed by its score. Recording goes through the temporary file fikt, so several tests
 * also look for one left behind. The drawing tests need a started screen, which their fixture
 * provides.
 */
#include "shell/journal.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "basics/program_stop.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

// Cuts at 8 characters and fills a shorter name with NULs. A name of exactly 8, such as Vladimir,
// has no NUL after it.
std::array<char, 8> Name(std::string_view text) {
  std::array<char, 8> name{};
  text.copy(name.data(), name.size());
  return name;
}

// A journal row as it stands in the file: the name, blanks up to 11
// characters, the score text, CR LF.
std::string Row(std::string_view name, std::string_view score) {
  std::string row(name);
  row.resize(11, ' ');
  return row + std::string(score) + "\r\n";
}

std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string bytes;
  for (const auto& [name, score] : rows) bytes += Row(name, score);
  return bytes;
}


// A full journal. Vera and Gleb share 20, so a new 20 shows where it lands among equals, and
// Zoya's 0 is the score to beat for a place.
const std::string kSevenRows = Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"},
                                     {"Gleb", "20"}, {"Dina", "10"}, {"Egor", "5"},
                                     {"Zoya", "0"}});

struct RecordCase {
  const char* what;
  std::string before;
  // A std::string can hold ab, NUL, cd whole, so it is RecordResult that has to end the name at
  // the NUL.
  std::string name;
  std::int16_t score;
  std::string after;
};

TEST(Journal, RecordResult) {
  // A new row goes right after the last row that scores at least as much, not before the first
  // lower one: with xy (0), 42 and 7x in the file, 3 lands at the end although xy counts less.
  // Equal scores therefore keep the older row ahead, and in a full journal a score equal to the
  // lowest would be eighth and is dropped.
  const std::vector<RecordCase> cases = {
      {"empty journal", "", "Ivan", 5, Row("Ivan", "5")},
      {"after the equal scores, the last row dropped", kSevenRows, "New", 20,
       Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Gleb", "20"},
             {"New", "20"}, {"Dina", "10"}, {"Egor", "5"}})},
      {"a new top row", kSevenRows, "Top", 31,
       Row("Top", "31") + Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"},
                                {"Gleb", "20"}, {"Dina", "10"}, {"Egor", "5"}})},
      {"full journal, equal to the lowest", kSevenRows, "Late", 0, kSevenRows},
      {"full journal, below the lowest", kSevenRows, "Late", -3, kSevenRows},
      {"appended below all", Rows({{"Anna", "30"}, {"Boris", "10"}}), "Ivan", 5,
       Rows({{"Anna", "30"}, {"Boris", "10"}, {"Ivan", "5"}})},
      {"negative below 0", Rows({{"Anna", "3"}, {"Boris", "0"}}), "Ivan", -5,
       Rows({{"Anna", "3"}, {"Boris", "0"}, {"Ivan", "-5"}})},
      {"negative above a lower negative", Rows({{"Anna", "0"}, {"Boris", "-7"}}), "Ivan", -5,
       Rows({{"Anna", "0"}, {"Ivan", "-5"}, {"Boris", "-7"}})},
      {"name of 8 characters", "", "Vladimir", 12, "Vladimir   12\r\n"},
      {"name of 1 character", "", "A", 7, "A          7\r\n"},
      {"empty name", "", "", 0, "           0\r\n"},
      {"name ending at its first NUL", "", std::string("ab\0cd", 5), 1, "ab         1\r\n"},
      {"score below -99 clamped", Rows({{"Anna", "-98"}}), "Low", -126,
       Rows({{"Anna", "-98"}, {"Low", "-99"}})},
      {"score above 999 clamped", Rows({{"Anna", "999"}}), "High", 1234,
       Rows({{"Anna", "999"}, {"High", "999"}})},
      {"an eighth line is not kept", kSevenRows + Row("Extra", "0"), "Late", -1, kSevenRows},
      {"rows read by position", "xy\r\nabcdefghijk42\r\nq          7x\r\n", "n", 3,
       "xy         \r\nabcdefgh   42\r\nq          7x\r\nn          3\r\n"},
      {"a short row counts as 0", "xy\r\n", "n", 1, "n          1\r\nxy         \r\n"},
      {"a line beyond 21 characters is two rows", "Anna       9             tail\r\n", "n", 1,
       "Anna       9  \r\nn          1\r\n    tail   \r\n"},
  };
  // In the last case the line is cut after 21 characters. The first piece keeps Anna and a score
  // field of 9 and two blanks; the second begins with four blanks, which count as part of its
  // name, and has no score, so 1 goes above it.
  for (const RecordCase& c : cases) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", c.before);
    // The score is clamped to three characters, -99 to 999, before it is compared: 1234 becomes
    // 999 and so lands below Anna's 999, not above it.
    RecordResult(Name(c.name), c.score);
    EXPECT_EQ(FileBytes("lab.txt"), c.after) << c.what;
    EXPECT_FALSE(std::filesystem::exists("fikt")) << c.what;
  }
}

TEST(Journal, ResultsAddUp) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", "");
  const std::vector<std::pair<std::string, std::int16_t>> results = {
      {"a", 5}, {"b", 9}, {"c", -2}, {"d", 9}, {"e", 0}, {"f", 12}, {"g", 1}, {"h", 3}, {"i", -9}};
  for (const auto& [name, score] : results) RecordResult(Name(name), score);
  // The first seven results fill the journal. Then h with 3 pushes out c with -2, and i with -9
  // finds no place. d stays behind b, whose 9 came first.
  EXPECT_EQ(FileBytes("lab.txt"), Rows({{"f", "12"}, {"b", "9"}, {"d", "9"}, {"a", "5"},
                                        {"h", "3"}, {"g", "1"}, {"e", "0"}}));
}

TEST(Journal, MissingJournalStops) {
  ScratchDirectory dir;
  EXPECT_EQ(StopMessage([] { RecordResult(Name("Ivan"), 5); }), "lab.txt : file not found (Open)");
  // A missing journal is not started anew: the stop comes at opening, before fikt is created.
  EXPECT_FALSE(std::filesystem::exists("fikt"));
  EXPECT_FALSE(std::filesystem::exists("lab.txt"));
}

TEST(Journal, FailedWriteLeavesTheJournalAlone) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", kSevenRows);
  // A directory of that name makes creating the temporary file fail. The new journal is written to
  // fikt first and replaces lab.txt only by a later rename, so the old one is still whole.
  std::filesystem::create_directory("fikt");
  EXPECT_EQ(StopMessage([] { RecordResult(Name("New"), 20); }), "fikt : not a regular file (Create)");
  EXPECT_EQ(FileBytes("lab.txt"), kSevenRows);
}

TEST(Journal, LeftoverTemporaryFileIsReplaced) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", Row("Anna", "3"));
  // Its 35 bytes are more than the new journal's 28, so writing over it without emptying it first
  // would leave a tail in lab.txt.
  WriteFileBytes("fikt", "rubbish from an earlier run\r\nmore\r\n");
  RecordResult(Name("Ivan"), 4);
  EXPECT_EQ(FileBytes("lab.txt"), Rows({{"Ivan", "4"}, {"Anna", "3"}}));
  EXPECT_FALSE(std::filesystem::exists("fikt"));
}

// The journal drawn into the whole-screen window: window column c is screen
// column c - 1.
class JournalScreen : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(console_); }
  void TearDown() override { StopScreen(); }
  std::string At(int column, int row, int length) const {
    return FrameText(ComposedScreen(), column - 1, row - 1, length);
  }
  ScratchDirectory dir_;
  ScriptedConsole console_;
};

TEST_F(JournalScreen, DrawsTheTable) {
  WriteFileBytes("lab.txt", Rows({{"Vladimir", "999"}, {"Anna", "7"}, {"Ivan", "-5"}}));
  WriteText("old text");
  ShowJournal();
  EXPECT_EQ(At(1, 1, 8), "        ");  // the window was cleared
  // The table starts at column 40, row 3, and is 18 wide. Entry n stands in row 2n + 2 with a line
  // beneath it, so three entries end at row 9 and seven at row 17.
  EXPECT_EQ(At(40, 3, 18), "┌──────────┬─────┐");
  EXPECT_EQ(At(40, 4, 18), "│ Vladimir │ 999 │");
  EXPECT_EQ(At(40, 5, 18), "├──────────┼─────┤");
  EXPECT_EQ(At(40, 6, 18), "│ Anna     │ 7   │");
  EXPECT_EQ(At(40, 7, 18), "├──────────┼─────┤");
  EXPECT_EQ(At(40, 8, 18), "│ Ivan     │ -5  │");
  EXPECT_EQ(At(40, 9, 18), "└──────────┴─────┘");
  EXPECT_EQ(At(40, 10, 18), std::string(18, ' '));
  EXPECT_EQ(At(39, 4, 1), " ");
  EXPECT_EQ(At(58, 4, 1), " ");
}

TEST_F(JournalScreen, ShowsAtMostSevenRows) {
  WriteFileBytes("lab.txt", kSevenRows + Row("Extra", "0"));
  ShowJournal();
  EXPECT_EQ(At(40, 3, 18), "┌──────────┬─────┐");
  EXPECT_EQ(At(40, 4, 18), "│ Anna     │ 30  │");
  EXPECT_EQ(At(40, 15, 18), "├──────────┼─────┤");
  EXPECT_EQ(At(40, 16, 18), "│ Zoya     │ 0   │");
  EXPECT_EQ(At(40, 17, 18), "└──────────┴─────┘");
  EXPECT_EQ(At(40, 18, 18), std::string(18, ' '));
}

TEST_F(JournalScreen, ReadsRowsByPosition) {
  WriteFileBytes("lab.txt", "xy\r\nabcdefghijk42x\r\n");
  ShowJournal();
  EXPECT_EQ(At(40, 4, 18), "│ xy       │     │");
  // Characters 9 to 11, here ijk, are skipped, and the score field is drawn as it stands, not as a
  // number.
  EXPECT_EQ(At(40, 6, 18), "│ abcdefgh │ 42x │");
  EXPECT_EQ(At(40, 7, 18), "└──────────┴─────┘");
}

TEST_F(JournalScreen, EmptyJournalDrawsNothing) {
  WriteFileBytes("lab.txt", "");
  ShowJournal();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(At(1, row, 80), std::string(80, ' ')) << row;
}

TEST_F(JournalScreen, MissingJournalStops) {
  EXPECT_EQ(StopMessage([] { ShowJournal(); }), "lab.txt : file not found (Open)");
}

TEST_F(JournalScreen, DrawsInTheSelectedWindow) {
  WriteFileBytes("lab.txt", Row("Anna", "7"));
  WindowSpec layout{.Left = 2, .Top = 1, .Right = 70, .Bottom = 12, .Framed = true,
                  .FrameChars = kDoubleFrame};
  Window window = OpenWindow(layout);
  ShowJournal();
  // Inside the frame: window column 40 is screen column 2 + 40, row 3 is 1 + 3.
  EXPECT_EQ(FrameText(ComposedScreen(), 42, 4, 18), "┌──────────┬─────┐");
  EXPECT_EQ(FrameText(ComposedScreen(), 42, 5, 18), "│ Anna     │ 7   │");
  CloseWindow(window);
}

using fs_perms = std::filesystem::perms;

fs_perms Mode(const char* name) { return std::filesystem::status(name).permissions(); }

// The new journal takes the permission bits of the one it replaces, however
// few they are (the superuser writes a 0444 file too).
TEST(Journal, TheReplacementKeepsTheJournalsMode) {
  // None of these is the common default 0644, so a replacement made with default bits would be
  // noticed.
  std::vector<fs_perms> modes = {fs_perms(0600), fs_perms(0640), fs_perms(0604)};
  if (::geteuid() == 0) modes.push_back(fs_perms(0444));
  for (const fs_perms mode : modes) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", Row("Anna", "30"));
    std::filesystem::permissions("lab.txt", mode);
    RecordResult(Name("Ivan"), 5);
    EXPECT_EQ(FileBytes("lab.txt"), Rows({{"Anna", "30"}, {"Ivan", "5"}})) << static_cast<int>(mode);
    EXPECT_EQ(Mode("lab.txt"), mode);
  }
}

// A journal that its user may not write stays as it is, and a window says so
// by name until a key is pressed. For the superuser, who may write any file,
// it is one on a file system mounted read-only.
TEST(Journal, AJournalThatMayNotBeWrittenIsLeftAsItIs) {
  ScratchDirectory dir;
  const std::filesystem::path place = dir.Path() / "journal";
  std::filesystem::create_directory(place);
  const bool superuser = ::geteuid() == 0;
  // Mounting may be refused even to the superuser, for example in a container; the test is then
  // skipped before there is anything to undo.
  if (superuser && ::mount("tmpfs", place.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "the superuser may write any journal, and no read-only file system can be mounted here ("
                 << std::strerror(errno) << ")";
  // Runs at the end of the test, after a failed assertion too, and before dir is destroyed, being
  // declared after it. It leaves the place first, since a file system that holds the current
  // directory is busy and cannot be unmounted. The error code keeps the destructor from throwing.
  struct Unmount {
    const std::filesystem::path& at;
    bool mounted;
    ~Unmount() {
      std::error_code ignored;
      std::filesystem::current_path(at.parent_path(), ignored);
      if (mounted) ::umount(at.c_str());
    }
  } unmount{place, superuser};
  // Entered only after the mount: a directory entered earlier would remain the one beneath it.
  std::filesystem::current_path(place);
  WriteFileBytes("lab.txt", Row("Anna", "30"));
  std::filesystem::permissions("lab.txt", fs_perms(0444));
  if (superuser) {
    // Has to follow the writing of lab.txt and its mode, which a read-only file system would
    // refuse.
    ASSERT_EQ(::mount(nullptr, place.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  }

  ScriptedConsole console("{Enter}");
  StartScreen(console);
  RecordResult(Name("Ivan"), 5);
  StopScreen();
  // Enter has been taken, so the notice did wait for a key; AtKey(0) gives the screen at that
  // moment.
  EXPECT_EQ(console.KeysLeft(), 0u);
  const PresentedFrame& notice = console.AtKey(0);
  EXPECT_EQ(FrameText(notice.screen, 11, 11, 39), "The journal lab.txt may not be written:");
  EXPECT_EQ(FrameText(notice.screen, 11, 12, 28), "your result is not recorded.");
  EXPECT_EQ(FrameText(notice.screen, 11, 14, 14), "Press any key.");
  EXPECT_EQ(FileBytes("lab.txt"), Row("Anna", "30"));
  EXPECT_EQ(Mode("lab.txt"), fs_perms(0444));
  EXPECT_FALSE(std::filesystem::exists("fikt"));
}

}  // namespace
}  // namespace cltutor
