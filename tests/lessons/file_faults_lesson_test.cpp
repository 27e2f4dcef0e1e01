// The whole tutor with each of its file operations failing in turn: those of
// ShowJournal at the introduction, of the exercise file's reading at the
// start of the reduction-step topic and of RecordResult at the end. A journal
// operation stops the tutor with the file's name, the error text and the
// operation; an exercise file operation gives the same message in the
// topic's notice, and the tutor goes on; an answer log operation stops
// nothing either. The exercise file is as it was, and lab.txt is the old
// journal or the new one, whole.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/program_stop.h"
#include "files/file_access.h"
#include "files/file_faults.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/tutor_run.h"
#include "topics/step/step_topic.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::WriteFileBytes;

// To the reduction-step topic, Esc at its first answer, a key on the grade
// window, Esc on the introduction.
const std::string kKeys =
    "{Enter}{Enter}{Down}{Enter}Ann{Enter}" + testing::PickTopic(StepTopic) + "{Esc}{Enter}{Esc}";
const std::string kOldJournal = "Zed        30\r\nAmy        -2\r\n";
const std::string kNewJournal = "Zed        30\r\nAnn        0\r\nAmy        -2\r\n";

// Runs the tutor; the message of the stop, empty when it ended normally.
std::string RunTutorStops(ScriptedConsole& console) {
  try {
    EXPECT_EQ(RunTutor(console), 0);
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 1);
    return stop.what();
  }
  return {};
}

TEST(WholeTutorFileFaults, EachOperationFailingInTurn) {
  std::vector<FileOperationRecord> operations;
  std::string exerciseFile;
  {
    ScratchDirectory dir;
    testing::PrepareWorkingFiles();
    WriteFileBytes("lab.txt", kOldJournal);
    exerciseFile = FileBytes("cmb.txt");
    FileFaultPlan plan;
    ScriptedConsole console(kKeys);
    EXPECT_EQ(RunTutorStops(console), "");
    EXPECT_EQ(FileBytes("lab.txt"), kNewJournal);
    operations = plan.Operations();
  }
  std::set<std::string> files;
  for (const auto& op : operations) files.insert(op.name);
  EXPECT_EQ(files, (std::set<std::string>{"lab.txt", "cmb.txt", "fikt", "answers.jsonl"}));

  constexpr int kErrors[] = {EIO, ENOSPC, EACCES, EMFILE, ENOENT};
  for (std::uint32_t n = 1; n <= operations.size(); ++n) {
    const FileOperationRecord& failed = operations[n - 1];
    SCOPED_TRACE("operation " + std::to_string(n) + ": " + std::string(FileOperationName(failed.operation)) +
                 " " + failed.name);
    ScratchDirectory dir;
    testing::PrepareWorkingFiles();
    WriteFileBytes("lab.txt", kOldJournal);
    const int error = kErrors[n % std::size(kErrors)];
    const std::string message = FileErrorMessage(failed.name, error, FileOperationName(failed.operation));
    ScriptedConsole console(kKeys);
    {
      FileFaultPlan plan(n, error);
      const bool goesOn = failed.name == "cmb.txt" || failed.name == "answers.jsonl";
      EXPECT_EQ(RunTutorStops(console), goesOn ? "" : message);
    }
    if (failed.name == "cmb.txt") {
      // The notice's second row; its key is the Esc meant for the first answer.
      const auto& frames = console.KeyFrames();
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const PresentedFrame& frame) {
        return FrameText(frame.screen, 5, 11, static_cast<int>(message.size())) == message;
      }));
    }
    EXPECT_EQ(FileBytes("cmb.txt"), exerciseFile);
    ASSERT_TRUE(std::filesystem::exists("lab.txt"));
    const std::string journal = FileBytes("lab.txt");
    EXPECT_TRUE(journal == kOldJournal || journal == kNewJournal) << journal;
  }
  std::cout << operations.size() << " file operations of the tutor failed in turn\n";
}

}  // namespace
}  // namespace cltutor
