#include "shell/journal.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "support/journal_rows.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::kSevenRows;
using testing::Row;
using testing::Rows;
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

// The journal is read as it is for recording: LF ends and blank lines are
// line ends, and a journal that does not read as rows shows those before
// its fault.
TEST_F(JournalScreen, ShowsTheRowsAsTheyAreRead) {
  WriteFileBytes("lab.txt", "xy\n\nVera    7\nabcdefghijk42x\n");
  ShowJournal();
  EXPECT_EQ(At(40, 4, 18), "│ xy       │     │");
  EXPECT_EQ(At(40, 6, 18), "│ Vera     │ 7   │");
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

// A journal that does not read as rows is not rewritten: a window says why
// until a key is pressed, in either language, and the file stays as it is.
TEST(Journal, AJournalThatDoesNotReadIsLeftAsItIsAndTheWindowSaysWhy) {
  struct Case {
    Language language;
    std::array<std::string, 4> lines;
  };
  const std::string before = kSevenRows.substr(0, 30) + "Egor       99999\r\n";
  for (const Case& c : {Case{Language::English,
                             {"The journal lab.txt is kept as it stands:", "line 3: a score beyond -99 to 999;",
                              "your result is not recorded.", "Press any key."}},
                        Case{Language::Russian,
                             {"Журнал lab.txt оставлен как есть:", "строка 3: оценка вне -99 ... 999;",
                              "ваш результат не записан.", "Нажмите любую клавишу."}}}) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", before);
    ScriptedConsole console("{Enter}");
    StartScreen(console);
    RecordResult(Name("Ivan"), 5, c.language);
    const std::string after = FrameText(ComposedScreen(), 0, 10, 80);
    StopScreen();
    EXPECT_EQ(console.KeysLeft(), 0u);
    const PresentedFrame& notice = console.AtKey(0);
    // The characters of a UTF-8 text.
    const auto width = [](const std::string& text) {
      return static_cast<int>(std::count_if(text.begin(), text.end(), [](char b) { return (b & 0xC0) != 0x80; }));
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameText(notice.screen, 11, 10 + i, width(c.lines[i])), c.lines[i]);
    EXPECT_EQ(FrameText(notice.screen, 11, 14, width(c.lines[3])), c.lines[3]);
    EXPECT_EQ(after, std::string(80, ' '));  // the window is gone after the key
    EXPECT_EQ(FileBytes("lab.txt"), before);
    EXPECT_FALSE(std::filesystem::exists("fikt"));
  }
  // With --plain the window is left out; the journal is kept all the same.
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", before);
  ScriptedConsole console;
  StartScreen(console);
  RecordResult(Name("Ivan"), 5, Language::English, /*plain=*/true);
  StopScreen();
  EXPECT_EQ(FileBytes("lab.txt"), before);
  EXPECT_FALSE(std::filesystem::exists("fikt"));
}

}  // namespace
}  // namespace cltutor
