// Tutors sharing one directory: recordings made at the same moment all land
// in the journal, one at a time, and a tutor that has to wait says so and
// loses nothing.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_access.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/journal.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::WriteFileBytes;

std::array<char, 8> Name(const std::string& text) {
  std::array<char, 8> name{};
  text.copy(name.data(), name.size());
  return name;
}

// The rows of a journal, CR LF taken off.
std::vector<std::string> Rows(const std::string& bytes) {
  std::vector<std::string> rows;
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    rows.push_back(bytes.substr(start, end - start));
  return rows;
}

// A console whose pauses take real time, as the terminal's do.
class SleepingConsole : public ScriptedConsole {
 public:
  void Pause(unsigned milliseconds) override {
    ScriptedConsole::Pause(milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

// Starts one recorder process per name, all let go at the same moment.
void RecordAtOnce(const std::vector<std::string>& names) {
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> recorders;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(gate[1]);
      char go;
      (void)!read(gate[0], &go, 1);  // returns when the gate closes
      int status = 0;
      try {
        SleepingConsole console;
        StartScreen(console);
        RecordResult(Name(names[i]), static_cast<std::int16_t>(10 * (i + 1)));
        StopScreen();
      } catch (...) {
        status = 1;
      }
      _exit(status);
    }
    recorders.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t pid : recorders) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

TEST(JournalSharing, RecordingsAtTheSameMomentAllLand) {
  const std::vector<std::string> names = {"Anna", "Boris", "Vera", "Gleb", "Dina", "Egor", "Zoya"};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", "");
    RecordAtOnce(names);
    // Scores 10 to 70: every name, highest first.
    const std::vector<std::string> rows = Rows(FileBytes("lab.txt"));
    ASSERT_EQ(rows.size(), names.size()) << FileBytes("lab.txt");
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string expected = names[names.size() - 1 - i];
      expected.resize(11, ' ');
      EXPECT_EQ(rows[i], expected + std::to_string(10 * (names.size() - i)));
    }
    EXPECT_FALSE(std::filesystem::exists("fikt"));
  }
}

// Holds the journal's lock as another tutor would and, after `holdMs` of
// waiting on the virtual clock, puts its own journal in place and lets go.
class HoldingConsole : public ScriptedConsole {
 public:
  explicit HoldingConsole(unsigned holdMs) : holdMs_(holdMs), holder_(TextFile::Open(kJournalFile)) {
    EXPECT_EQ(holder_.TryLock(), TextFile::Lock::Locked);
  }
  void Pause(unsigned milliseconds) override {
    ScriptedConsole::Pause(milliseconds);
    if (!holder_.IsOpen() || TotalPauseMs() < holdMs_) return;
    WriteFileBytes("other", "Other      40\r\n");
    std::filesystem::rename("other", kJournalFile);
    holder_.Close();
  }

 private:
  unsigned holdMs_;
  TextFile holder_;
};

constexpr const char* kNotice = "Другая обучающая программа пишет журнал lab.txt.";

bool ShowsNotice(const PresentedFrame& frame) {
  return FrameText(frame.screen, 11, 12, 48) == kNotice;
}

TEST(JournalSharing, AWaitingTutorSaysSoAndRecordsIntoTheNewJournal) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", "Anna       30\r\n");
  HoldingConsole console(kJournalPatienceMs + 2000);
  StartScreen(console);
  RecordResult(Name("Ivan"), 5, Language::Russian);
  StopScreen();
  // The other tutor's journal replaced the one this tutor opened first.
  EXPECT_EQ(FileBytes("lab.txt"), "Other      40\r\nIvan       5\r\n");
  const auto& pauses = console.PauseFrames();
  ASSERT_FALSE(pauses.empty());
  std::uint64_t start = pauses.front().timeMs;
  for (const PresentedFrame& frame : pauses)
    EXPECT_EQ(ShowsNotice(frame), frame.timeMs - start >= kJournalPatienceMs) << frame.timeMs - start;
  EXPECT_TRUE(ShowsNotice(pauses.back()));
  EXPECT_FALSE(ShowsNotice({console.Screen(), {}, 0}));  // gone once the journal is written
}

// The notice comes after three seconds of waiting, not before.
TEST(JournalSharing, TheWaitNoticeComesAfterThreeSeconds) {
  struct Case {
    unsigned holdMs;
    bool noticeShown;
  };
  for (const Case c : {Case{2000, false}, Case{2950, false}, Case{3050, true}}) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", "");
    HoldingConsole console(c.holdMs);
    StartScreen(console);
    RecordResult(Name("Ivan"), 5, Language::Russian);
    StopScreen();
    const auto& pauses = console.PauseFrames();
    EXPECT_EQ(std::any_of(pauses.begin(), pauses.end(), ShowsNotice), c.noticeShown) << c.holdMs;
    EXPECT_EQ(FileBytes("lab.txt"), "Other      40\r\nIvan       5\r\n") << c.holdMs;
  }
}

}  // namespace
}  // namespace cltutor
