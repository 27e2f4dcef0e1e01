// The terminal is given back as it was on every way out, a key read blocks
// without using the processor, and without a terminal the program says so.
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"

namespace cltutor::testing {
namespace {

struct Ending {
  const char* name;
  int signal;  // 0: the demo's own end with q
  int status;  // -1: any failure status
  friend void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }
};

class RestoresTerminal : public ::testing::TestWithParam<Ending> {};

TEST_P(RestoresTerminal, SttyReadsAsBefore) {
  CLTUTOR_REQUIRE_TMUX();
  const Ending& ending = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  // The shell stays after the demo: tmux may drop the last output of a pane
  // whose command has ended. What a crash prints (a sanitizer's report, say)
  // goes into a file.
  const std::string script = "cd '" + dir.path() + "'; echo shell before the demo; stty -g > before; '" +
                             kDemo + "' 2>stderr.txt; echo $? > status.tmp; stty -g > after; mv status.tmp status; " +
                             "exec sleep 600";
  TmuxPane pane(100, 30, script);
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  if (ending.signal == 0) {
    pane.SendKeys({"q"});
  } else {
    auto pid = FindDescendant(pane.PanePid(), "cltutor-demo");
    ASSERT_TRUE(pid.has_value());
    kill(*pid, ending.signal);
  }
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  const int status = std::stoi(*dir.Read("status"));
  if (ending.status >= 0) EXPECT_EQ(status, ending.status);
  else EXPECT_NE(status, 0);
  const auto before = dir.Read("before");
  ASSERT_TRUE(before.has_value());
  ASSERT_FALSE(before->empty());
  EXPECT_EQ(dir.Read("after"), before);
  // The full-screen mode is left: the shell's screen is back, the demo's gone.
  EXPECT_TRUE(pane.WaitForText("shell before the demo")) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("Проверка"), std::string::npos) << pane.Capture();
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RestoresTerminal,
    ::testing::Values(Ending{"NormalEnd", 0, 0}, Ending{"Sigterm", SIGTERM, 128 + SIGTERM},
                      Ending{"Sigint", SIGINT, 128 + SIGINT}, Ending{"Sighup", SIGHUP, 128 + SIGHUP},
                      Ending{"Sigsegv", SIGSEGV, -1}),
    [](const auto& test) { return std::string(test.param.name); });

// The state letter of a process: S sleeping, T stopped, ...
char ProcessState(int pid) {
  std::string stat;
  RunCommand({"cat", "/proc/" + std::to_string(pid) + "/stat"}, &stat);
  auto close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// Stopped from an interactive shell, the demo gives the terminal back to the
// shell; brought back with fg, it takes it again and redraws.
TEST(Suspend, GivesTheTerminalBackAndRedrawsOnContinuing) {
  CLTUTOR_REQUIRE_TMUX();
  if (RunCommand({"bash", "-c", "true"}) != 0) GTEST_SKIP() << "bash is not installed";
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  TmuxPane pane(100, 30, "cd '" + dir.path() + "'; PS1='ready> ' exec bash --norc --noprofile -i");
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("ready>")) << pane.Capture();
  pane.SendKeys({"stty -g > before; '" + kDemo + "'", "Enter"});
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  auto pid = FindDescendant(pane.PanePid(), "cltutor-demo");
  ASSERT_TRUE(pid.has_value());

  kill(*pid, SIGTSTP);
  ASSERT_TRUE(Eventually([&] { return ProcessState(*pid) == 'T'; }));
  ASSERT_TRUE(pane.WaitForText("Stopped")) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("Проверка"), std::string::npos) << pane.Capture();
  // The shell works as usual meanwhile.
  pane.SendKeys({"stty -g > stopped; printf 'shell %s\\n' working", "Enter"});
  ASSERT_TRUE(pane.WaitForText("shell working")) << pane.Capture();
  EXPECT_EQ(dir.Read("stopped"), dir.Read("before"));

  pane.SendKeys({"fg", "Enter"});
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  pane.SendKeys({"Down"});
  EXPECT_TRUE(pane.WaitForText(KeyReport(1, " ", 0, 80))) << pane.Capture();
  pane.SendKeys({"q"});
  ASSERT_TRUE(pane.WaitFor([](const std::string& screen) { return screen.find("Проверка") == std::string::npos; }))
      << pane.Capture();
  pane.SendKeys({"stty -g > after", "Enter"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("after") == dir.Read("before"); })) << pane.Capture();
}

TEST(KeyRead, BlocksWithoutUsingTheProcessor) {
  CLTUTOR_REQUIRE_TMUX();
  auto pane = StartDemo(100, 30, "xterm-256color");
  auto pid = FindDescendant(pane->PanePid(), "cltutor-demo");
  ASSERT_TRUE(pid.has_value());
  // Let start-up finish: the time stops growing once the demo waits.
  long ticks = CpuTicks(*pid);
  ASSERT_TRUE(Eventually([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    long now = CpuTicks(*pid);
    bool still = now == ticks;
    ticks = now;
    return still;
  })) << "the demo never came to rest";
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  EXPECT_LE(CpuTicks(*pid) - ticks, 2);
  // And it still answers.
  pane->SendKeys({"Up"});
  EXPECT_TRUE(pane->WaitForText(KeyReport(1, " ", 0, 72))) << pane->Capture();
}

// Run as a daemon would be: a session of its own with no controlling
// terminal, standard input from /dev/null, output into a pipe.
TEST(NoTerminal, SaysSoAndExitsWithStatusTwo) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    execl(kDemo.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string printed;
  char buffer[512];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(printed.find("no terminal"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\x1b'), std::string::npos) << "escape codes without a terminal: " << printed;
}

struct UnusableTerminal {
  const char* term;
  const char* message;
  friend void PrintTo(const UnusableTerminal& u, std::ostream* out) { *out << u.term; }
};

class OnUnusableTerminal : public ::testing::TestWithParam<UnusableTerminal> {};

// A terminal type without a description, or one that cannot address the
// cursor, is refused as no terminal is, and the modes stay as they were.
TEST_P(OnUnusableTerminal, SaysSoAndExitsWithStatusTwo) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  TmuxPane pane(100, 30,
                "cd '" + dir.path() + "'; stty -g > before; '" + kDemo +
                    "' 2>stderr.txt; echo $? > status.tmp; stty -g > after; mv status.tmp status; exec sleep 600",
                GetParam().term);
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 2);
  EXPECT_NE(dir.Read("stderr.txt").value_or("").find(GetParam().message), std::string::npos)
      << dir.Read("stderr.txt").value_or("");
  EXPECT_EQ(dir.Read("after"), dir.Read("before"));
}

INSTANTIATE_TEST_SUITE_P(Terminals, OnUnusableTerminal,
                         ::testing::Values(UnusableTerminal{"no-such-terminal", "is unknown"},
                                           UnusableTerminal{"dumb", "cannot place the cursor"}),
                         [](const auto& test) {
                           return std::string(test.param.term) == "dumb" ? "Dumb" : "Unknown";
                         });

}  // namespace
}  // namespace cltutor::testing
