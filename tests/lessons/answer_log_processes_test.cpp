// Many tutors of one lab answering at once into one answer log: each is a
// process of its own, as in a lab, and none of their lines is lost, torn or
// run into another's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "answer_log/answer_log_reader.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/parenthesis/parenthesis_topic.h"

namespace cltutor {
namespace {

constexpr int kTutors = 50;
constexpr int kPasses = 4;
constexpr std::size_t kLinesPerPass = 8;  // the first set, shown in Automatic mode

// In English with a name, the parenthesis topic in Automatic mode, its
// first set shown, the topic left; then the same on later passes.
std::string Lesson(int tutor) {
  const std::string topic = testing::PickTopic(ParenthesisTopic) + "{Enter}{Enter}{Enter}";
  std::string keys = "{Enter}{Enter}{Down}{Enter}T" + std::to_string(tutor) + "{Enter}" + topic;
  for (int pass = 1; pass < kPasses; ++pass) keys += "{Enter}{Enter}{Down}{Enter}" + topic;
  return keys + "{Esc}";
}

TEST(AnswerLogProcesses, FiftyTutorsAtOnceLoseAndInterleaveNoLine) {
  testing::ScratchDirectory dir;
  testing::PrepareWorkingFiles();
  std::vector<pid_t> children;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  for (int tutor = 0; tutor < kTutors; ++tutor) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // All start together, when the pipe is closed.
      ::close(ready[1]);
      char byte;
      (void)::read(ready[0], &byte, 1);
      ScriptedConsole console(Lesson(tutor));
      int status = 1;
      try {
        status = RunTutor(console) == 0 && console.KeysLeft() == 0 ? 0 : 1;
      } catch (...) {
      }
      ::_exit(status);
    }
    children.push_back(pid);
  }
  ::close(ready[0]);
  ::close(ready[1]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::map<std::string, std::vector<AnswerRecord>> byRun;
  const AnswerLogReading reading = ReadAnswerLog(kAnswerLogFile, [&](AnswerRecord&& record) {
    byRun[record.run].push_back(std::move(record));
  });
  EXPECT_EQ(reading.failure, "");
  EXPECT_EQ(reading.skipped, 0u);
  EXPECT_EQ(reading.records, kTutors * kPasses * kLinesPerPass);
  ASSERT_EQ(byRun.size(), static_cast<std::size_t>(kTutors));
  // Each tutor's lines, in its own order: the set, pass after pass.
  for (const auto& [run, records] : byRun) {
    ASSERT_EQ(records.size(), kPasses * kLinesPerPass) << run;
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].name, records.front().name);
      EXPECT_EQ(records[i].exercise, records[i % kLinesPerPass].exercise);
      if (i > 0) {
        EXPECT_LE(records[i - 1].time, records[i].time);
      }
    }
  }
}

}  // namespace
}  // namespace cltutor
