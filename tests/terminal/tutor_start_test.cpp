// The built tutor started as users start it: in its own working directory,
// in one without a journal, on terminal types of every family, and left with
// the terminal's interrupt and suspend keys.
#include <string>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

const std::string kTitle = "ОБУЧАЮЩАЯ СИСТЕМА";

// Waits for the status the script keeps and checks that the tutor gave the
// terminal back: the modes as before, the tutor's screen gone.
void ExpectEndedWith(const TmuxPane& pane, const TempDir& dir, int status) {
  ExpectEndedWithModesBack(pane, dir, status);
  EXPECT_TRUE(pane.WaitFor([](const std::string& screen) { return screen.find(kTitle) == std::string::npos; }))
      << pane.Capture();
}

TEST(TutorStart, HomeInAnEmptyTreeCreatesAndUsesTheWorkingDirectory) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  TmuxPane pane(100, 30,
                TutorScript(dir, "--home", "HOME='" + dir.File("user") +
                                               "'; export HOME; unset XDG_DATA_HOME CLTUTOR_HOME; "));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  const std::string home = "user/.local/share/cltutor/";
  EXPECT_EQ(dir.Read(home + "cmb.txt"), SourceFile("data/cmb.txt"));
  EXPECT_EQ(dir.Read(home + "lab.txt"), "");
  // Quitting on the first page records an empty name with no points.
  pane.SendKeys({"Escape"});
  ExpectEndedWith(pane, dir, 0);
  EXPECT_EQ(dir.Read(home + "lab.txt"), "           0\r\n");
}

TEST(TutorStart, WithoutTheJournalStopsBeforeTheScreenOpens) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir.File("cmb.txt"), SourceFile("data/cmb.txt"));
  // The tutor starts once everything the pane shows is being recorded.
  TmuxPane pane(100, 30, TutorScript(dir, "", "while [ ! -e go ]; do sleep 0.05; done; "));
  ASSERT_TRUE(pane.Started());
  pane.RecordOutput(dir.File("output"));
  WriteFile(dir.File("go"), "");
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 1);
  EXPECT_EQ(dir.Read("after"), dir.Read("before"));
  const std::string message = "lab.txt : file not found (Open)\r\ncltutor: the working directory " + dir.path() +
                              " has no lab.txt: create an empty lab.txt there, or start cltutor --home";
  ASSERT_TRUE(Eventually([&] { return dir.Read("output").value_or("").find(message) != std::string::npos; }))
      << dir.Read("output").value_or("");
  // Not one escape sequence: the terminal was never taken.
  EXPECT_EQ(dir.Read("output").value_or("").find('\x1b'), std::string::npos) << dir.Read("output").value_or("");
}

struct Interrupted {
  const char* name;
  int width, height;
  std::vector<std::pair<std::string, std::string>> steps;  // keys to send, then the text to wait for
  friend void PrintTo(const Interrupted& i, std::ostream* out) { *out << i.name; }
};

class CtrlC : public ::testing::TestWithParam<Interrupted> {};

TEST_P(CtrlC, EndsTheTutorWithStatus130AndTheTerminalRestored) {
  CLTUTOR_REQUIRE_TMUX();
  const Interrupted& c = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(c.width, c.height, TutorScript(dir, "", "echo shell before the tutor; "));
  ASSERT_TRUE(pane.Started());
  for (const auto& [keys, text] : c.steps) {
    if (!keys.empty()) pane.SendKeys({keys});
    ASSERT_TRUE(pane.WaitForText(text)) << "after " << keys << ":\n" << pane.Capture();
  }
  pane.SendKeys({"C-c"});
  ExpectEndedWith(pane, dir, 130);
  EXPECT_TRUE(pane.WaitForText("shell before the tutor")) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("PARENTHESIS"), std::string::npos) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("enlarge"), std::string::npos) << pane.Capture();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CtrlC,
    ::testing::Values(Interrupted{"EnlargeRequest", 60, 20, {{"", "Ctrl-C ends the program"}, {"", "Ctrl-C завершает"}}},
                      Interrupted{"Topic",
                                  100,
                                  30,
                                  {{"", "алгоpитма"},
                                   {"Enter", "Вы можете"},
                                   {"Enter", "English"},
                                   {"Down", "English"},
                                   {"Enter", "Name ?"},
                                   {"Ann", "Ann"},
                                   {"Enter", "Point paragraf"},
                                   {"Enter", "Automatic solve"},
                                   {"Enter", "PARENTHESIS RESTORE"}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Ctrl-Z from a shell with job control stops the tutor with the terminal given
// back; fg brings it back with its screen drawn anew.
TEST(CtrlZ, SuspendsTheTutorAndFgRedrawsIt) {
  CLTUTOR_REQUIRE_TMUX();
  if (RunCommand({"bash", "-c", "true"}) != 0) GTEST_SKIP() << "bash is not installed";
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(100, 30, "cd '" + dir.path() + "'; PS1='ready> ' exec bash --norc --noprofile -i");
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("ready>")) << pane.Capture();
  pane.SendKeys({"stty -g > before; '" + kTutor + "'; echo $? > status", "Enter"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();

  pane.SendKeys({"C-z"});
  ASSERT_TRUE(pane.WaitForText("Stopped")) << pane.Capture();
  EXPECT_EQ(pane.Capture().find(kTitle), std::string::npos) << pane.Capture();
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), 128 + 20);  // the shell's word for a stopped job
  pane.SendKeys({"stty -g > stopped", "Enter"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("stopped") == dir.Read("before"); })) << pane.Capture();

  pane.SendKeys({"fg; echo $? > status", "Enter"});
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Enter"});  // and it answers keys again
  ASSERT_TRUE(pane.WaitForText("Вы можете")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("status") == "0\n"; })) << pane.Capture();
  pane.SendKeys({"stty -g > after", "Enter"});
  ASSERT_TRUE(Eventually([&] { return dir.Read("after") == dir.Read("before"); })) << pane.Capture();
}

class OnTerminalType : public ::testing::TestWithParam<const char*> {};

// xterm-16color has a description only where ncurses-term is installed; a
// type no database knows falls back to its family's base type all the same.
TEST_P(OnTerminalType, TheTutorRuns) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  TmuxPane pane(100, 30, TutorScript(dir), GetParam());
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText(kTitle)) << pane.Capture();
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ExpectEndedWith(pane, dir, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, OnTerminalType, ::testing::Values("xterm-16color", "xterm-cltutor-test"),
                         [](const auto& test) { return TerminalTestName(test.param); });

// The version and the help of the built tutor, by their long and short names.
TEST(TutorStart, TellsTheVersionAndTheHelpWithoutATerminal) {
  std::string version;
  ASSERT_EQ(RunCommand({kTutor, "--version"}, &version), 0);
  EXPECT_EQ(version.rfind("cltutor ", 0), 0u) << version;
  std::string shortVersion;
  EXPECT_EQ(RunCommand({kTutor, "-V"}, &shortVersion), 0);
  EXPECT_EQ(shortVersion, version);
  std::string help, shortHelp;
  EXPECT_EQ(RunCommand({kTutor, "--help"}, &help), 0);
  EXPECT_EQ(RunCommand({kTutor, "-h"}, &shortHelp), 0);
  EXPECT_EQ(shortHelp, help);
  EXPECT_NE(help.find("-V, --version"), std::string::npos) << help;
}

}  // namespace
}  // namespace cltutor::testing
