// Every way out of the real tutor gives the terminal back: quitting at the
// introduction, a file error stop, Ctrl-C, SIGINT, SIGTERM and SIGHUP leave
// the terminal's modes as they were, the cursor visible and the normal
// screen back; a killed pane (the terminal hung up) ends the tutor too.
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

const std::string kFirstPage = "алгоpитма";

enum class Way { QuitKey, FileError, CtrlC, Signal };

struct WayOut {
  const char* name;
  Way way;
  int signal;  // Way::Signal
  int status;
  friend void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }
};

class TutorRestore : public ::testing::TestWithParam<WayOut> {};

void Leave(const WayOut& w, const TmuxPane& pane, const TempDir& dir) {
  switch (w.way) {
    case Way::QuitKey:
      pane.SendKeys({"Escape"});
      break;
    case Way::FileError:
      // The journal goes away after the start; the introduction's second
      // page and the language menu lead to ShowJournal, which opens it.
      std::filesystem::remove(dir.File("lab.txt"));
      pane.SendKeys({"Enter"});
      ASSERT_TRUE(pane.WaitForText("Вы можете")) << pane.Capture();
      pane.SendKeys({"Enter"});
      ASSERT_TRUE(pane.WaitForText("English")) << pane.Capture();
      pane.SendKeys({"Enter"});
      break;
    case Way::CtrlC:
      pane.SendKeys({"C-c"});
      break;
    case Way::Signal: {
      const auto pid = FindDescendant(pane.PanePid(), "cltutor");
      ASSERT_TRUE(pid.has_value());
      kill(*pid, w.signal);
      break;
    }
  }
}

TEST_P(TutorRestore, TerminalAsBeforeCursorShownNormalScreen) {
  CLTUTOR_REQUIRE_TMUX();
  const WayOut& w = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(100, 30, TutorScript(dir, "", "echo shell before the tutor; "));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText(kFirstPage)) << pane.Capture();
  EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag}"), "1 0");  // the tutor's screen, no cursor
  Leave(w, pane, dir);

  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), w.status);
  const auto before = dir.Read("before");
  ASSERT_TRUE(before.has_value());
  ASSERT_FALSE(before->empty());
  EXPECT_EQ(dir.Read("after"), before);
  EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_TRUE(pane.WaitForText("shell before the tutor")) << pane.Capture();
  EXPECT_EQ(pane.Capture().find(kFirstPage), std::string::npos) << pane.Capture();
  if (w.way == Way::FileError) {
    EXPECT_TRUE(pane.WaitForText("lab.txt : file not found (Open)")) << pane.Capture();
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TutorRestore,
                         ::testing::Values(WayOut{"QuitAtTheIntroduction", Way::QuitKey, 0, 0},
                                           WayOut{"FileErrorStop", Way::FileError, 0, 1},
                                           WayOut{"CtrlC", Way::CtrlC, 0, 128 + SIGINT},
                                           WayOut{"Sigint", Way::Signal, SIGINT, 128 + SIGINT},
                                           WayOut{"Sigterm", Way::Signal, SIGTERM, 128 + SIGTERM},
                                           WayOut{"Sighup", Way::Signal, SIGHUP, 128 + SIGHUP}),
                         [](const auto& test) { return std::string(test.param.name); });

// The pane killed while the tutor waits for a key: its terminal hangs up, and
// the tutor ends with the status of SIGHUP instead of waiting on. The shell
// around it ignores the hang-up, so that it lives to keep the status.
TEST(TutorRestore, AKilledPaneEndsTheTutor) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  WriteFile(dir.File("run.sh"), "trap '' HUP; '" + kTutor + "'; echo $? > status.tmp; mv status.tmp status\n");
  TmuxPane pane(100, 30, "cd '" + dir.path() + "'; exec bash run.sh");
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText(kFirstPage)) << pane.Capture();
  const auto pid = FindDescendant(pane.PanePid(), "cltutor");
  ASSERT_TRUE(pid.has_value());
  pane.Kill();
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); }));
  EXPECT_EQ(std::stoi(*dir.Read("status")), 128 + SIGHUP);
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(*pid) + "/exe"));
}

}  // namespace
}  // namespace cltutor::testing
