// The built tutor with working files that could keep it waiting: a FIFO in
// place of the journal or of the exercise file is refused with a message at
// once, and a termination signal ends a wait for the journal that another
// tutor holds, the terminal given back each time.
#include <sys/stat.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

void ExpectEndedWith(const TmuxPane& pane, const TempDir& dir, int status) {
  ExpectEndedWithModesBack(pane, dir, status);
  EXPECT_EQ(pane.Format("#{alternate_on} #{cursor_flag}"), "0 1");
}

// From the first page to the topic menu, as Ann.
::testing::AssertionResult ReachTopicMenu(const TmuxPane& pane) {
  const char* const shown[] = {"алгоpитма", "Вы можете", "English"};
  for (const char* text : shown) {
    if (text != shown[0]) pane.SendKeys({"Enter"});
    if (!pane.WaitForText(text)) return ::testing::AssertionFailure() << pane.Capture();
  }
  pane.SendKeys({"Down", "Enter"});
  if (!pane.WaitForText("make choise")) return ::testing::AssertionFailure() << pane.Capture();
  pane.SendKeys({"Ann", "Enter"});
  if (!pane.WaitForText("Point paragraf")) return ::testing::AssertionFailure() << pane.Capture();
  return ::testing::AssertionSuccess();
}

TEST(TutorFiles, AFifoAsTheJournalIsRefusedAtTheStart) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir.File("cmb.txt"), SourceFile("data/cmb.txt"));
  ASSERT_EQ(::mkfifo(dir.File("lab.txt").c_str(), 0644), 0);
  TmuxPane pane(100, 30, TutorScript(dir));
  ASSERT_TRUE(pane.Started());
  ExpectEndedWith(pane, dir, 1);
  EXPECT_TRUE(pane.WaitForText("lab.txt : not a regular file (Open)")) << pane.Capture();
}

TEST(TutorFiles, AFifoAsTheExerciseFileIsRefusedAtTheTopic) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir.File("lab.txt"), "");
  ASSERT_EQ(::mkfifo(dir.File("cmb.txt").c_str(), 0644), 0);
  TmuxPane pane(100, 30, TutorScript(dir));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(ReachTopicMenu(pane));
  pane.SendKeys({"Down", "Enter"});  // the reduction-step topic
  // A file the topic cannot read is named in its notice; a key goes back to
  // the introduction, whose Esc ends the lesson.
  EXPECT_TRUE(pane.WaitForText("cmb.txt : not a regular file (Open)")) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ExpectEndedWith(pane, dir, 0);
}

// Another process holds the journal's lock for good: the tutor that records
// waits, says why, and SIGTERM ends the wait and the tutor.
TEST(TutorFiles, SigtermEndsTheWaitForTheJournal) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  // flock -o keeps the lock in flock itself, so that killing it frees the lock.
  TmuxPane pane(100, 30, TutorScript(dir, "", "flock -o lab.txt sleep 100 & echo $! > holder; "));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Another tutor is writing the journal lab.txt.")) << pane.Capture();
  const auto pid = FindDescendant(pane.PanePid(), "cltutor");
  ASSERT_TRUE(pid.has_value());
  kill(*pid, SIGTERM);
  ExpectEndedWith(pane, dir, 128 + SIGTERM);
  if (const auto holder = dir.Read("holder")) kill(std::stoi(*holder), SIGTERM);
  EXPECT_EQ(dir.Read("lab.txt"), "");
}

}  // namespace
}  // namespace cltutor::testing
