// The built tutor and its answer log: a log that cannot be written is told
// on the top row of the first page, above the introduction's frame, and the
// lesson goes on; --no-log makes no log at all.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"
#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

// The row of the pane that holds `text`, -1 when none does.
int RowHolding(const std::string& capture, const std::string& text) {
  std::istringstream rows(capture);
  int row = 0;
  for (std::string line; std::getline(rows, line); ++row)
    if (line.find(text) != std::string::npos) return row;
  return -1;
}

TEST(TutorAnswerLog, ALogThatCannotBeWrittenIsToldAboveTheFrame) {
  CLTUTOR_REQUIRE_TMUX();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  WriteFile(dir.File("cmb.txt"), SourceFile("data/cmb.txt"));
  WriteFile(dir.File("lab.txt"), "");
  std::filesystem::create_directory(dir.File("answers.jsonl"));
  // An 80x25 pane: the screen fills it, its top row is the pane's.
  TmuxPane pane(80, 25, TutorScript(dir));
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
  const std::string capture = pane.Capture();
  EXPECT_EQ(RowHolding(capture, "Your answers are not being recorded"), 0) << capture;
  EXPECT_EQ(RowHolding(capture, "ОБУЧАЮЩАЯ СИСТЕМА"), 7) << capture;
  pane.SendKeys({"Escape"});
  ExpectEndedWithModesBack(pane, dir, 0);
}

TEST(TutorAnswerLog, NoLogMakesNoLog) {
  CLTUTOR_REQUIRE_TMUX();
  for (const bool log : {true, false}) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    WriteFile(dir.File("cmb.txt"), SourceFile("data/cmb.txt"));
    WriteFile(dir.File("lab.txt"), "");
    TmuxPane pane(80, 25, TutorScript(dir, log ? "" : "--no-log"));
    ASSERT_TRUE(pane.Started());
    ASSERT_TRUE(pane.WaitForText("алгоpитма")) << pane.Capture();
    EXPECT_EQ(RowHolding(pane.Capture(), "not being recorded"), -1);
    pane.SendKeys({"Escape"});
    ExpectEndedWithModesBack(pane, dir, 0);
    EXPECT_EQ(std::filesystem::exists(dir.File("answers.jsonl")), log);
  }
}

}  // namespace
}  // namespace cltutor::testing
