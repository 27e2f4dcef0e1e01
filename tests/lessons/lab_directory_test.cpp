// A lab directory shared the way a teacher shares one (its group may write
// it, and its files take its group): the journal and the answer log the
// first student's tutor makes there are group-writable, so that a second
// student of the group records a result too. Run as root, with two users and
// a group made for the test; skipped, with the reason, where they cannot be
// made.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "answer_log/answer_log_reader.h"
#include "screen/scripted_console.h"
#include "shell/lesson_loop.h"
#include "shell/working_directory.h"
#include "support/scratch_directory.h"
#include "support/tutor_run.h"
#include "topics/parenthesis/parenthesis_topic.h"

namespace cltutor {
namespace {

const char* const kGroup = "cltutorlab";
const char* const kStudents[] = {"cltutorann", "cltutorbob"};

bool RunCommand(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class SharedLab : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make the users of the test";
    RemoveAccounts();
    if (!RunCommand(std::string("groupadd ") + kGroup)) GTEST_SKIP() << "groupadd cannot make a group here";
    for (const char* student : kStudents)
      if (!RunCommand(std::string("useradd -M -N -g ") + kGroup + " " + student))
        GTEST_SKIP() << "useradd cannot make a user here";
    made_ = true;
  }
  void TearDown() override {
    if (made_) RemoveAccounts();
  }
  static void RemoveAccounts() {
    for (const char* student : kStudents) RunCommand(std::string("userdel ") + student);
    RunCommand(std::string("groupdel ") + kGroup);
  }

  // The tutor of `student` in `lab` (cltutor --home=LAB), one wrong answer
  // and a result; true when it ended well.
  static bool StudentWorks(const char* student, const std::filesystem::path& lab,
                           const std::filesystem::path& data) {
    const passwd* user = ::getpwnam(student);
    if (user == nullptr) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::umask(022);  // the usual one: the files would be 0644 by it alone
      if (::setgroups(0, nullptr) != 0 || ::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)
        ::_exit(3);
      int status = 1;
      try {
        EnterWorkingDirectory(lab, data);
        ScriptedConsole console("{Enter}{Enter}{Down}{Enter}" + std::string(student).substr(7) + "{Enter}" +
                                testing::PickTopic(ParenthesisTopic) + "{Down}{Down}{Enter}{Enter}" +
                                "SK(KSa){Enter}{Esc}{Esc}");
        status = RunTutor(console) == 0 && console.KeysLeft() == 0 ? 0 : 2;
      } catch (...) {
      }
      ::_exit(status);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  bool made_ = false;
};

bool GroupWritable(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & S_IWGRP) != 0;
}

TEST_F(SharedLab, TheSecondStudentOfTheGroupRecordsAResult) {
  testing::ScratchDirectory scratch;
  const std::filesystem::path lab = scratch.Path() / "lab";
  std::filesystem::create_directory(lab);
  // The teacher's steps: chgrp students DIR; chmod 2775 DIR (the scratch
  // directory above it is only its owner's: let the students through).
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(lab.c_str(), 0, ::getgrnam(kGroup)->gr_gid), 0);
  ASSERT_EQ(::chmod(lab.c_str(), 02775), 0);

  // The files the tutor seeds a lab with, where the students can read them
  // (the source tree may lie in a directory that is its owner's alone).
  const std::filesystem::path data = scratch.Path() / "data";
  std::filesystem::create_directory(data);
  for (const char* name : {"cmb.txt", "lab.txt"})
    std::filesystem::copy_file(std::filesystem::path(CLTUTOR_SOURCE_DIR) / "data" / name, data / name);
  ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
  ASSERT_TRUE(StudentWorks(kStudents[0], lab, data));
  EXPECT_TRUE(GroupWritable(lab / "lab.txt"));
  EXPECT_TRUE(GroupWritable(lab / "answers.jsonl"));
  ASSERT_TRUE(StudentWorks(kStudents[1], lab, data));

  const std::string journal = testing::FileBytes(lab / "lab.txt");
  EXPECT_NE(journal.find("ann"), std::string::npos) << journal;
  EXPECT_NE(journal.find("bob"), std::string::npos) << journal;
  EXPECT_TRUE(GroupWritable(lab / "lab.txt"));
  std::set<std::string> names;
  ReadAnswerLog((lab / "answers.jsonl").string(), [&](AnswerRecord&& r) { names.insert(r.name); });
  EXPECT_EQ(names, (std::set<std::string>{"ann", "bob"}));
}

// Without the group's write, the files are made as the mask says.
TEST(LabDirectory, APrivateDirectoryKeepsItsFilesPrivate) {
  testing::ScratchDirectory scratch;
  testing::PrepareWorkingFiles();
  ASSERT_EQ(::chmod(".", 0755), 0);
  const mode_t old = ::umask(022);
  ScriptedConsole console("{Enter}{Enter}{Down}{Enter}Ann{Enter}" + testing::PickTopic(ParenthesisTopic) +
                          "{Down}{Down}{Enter}{Enter}SK(KSa){Enter}{Esc}{Esc}");
  EXPECT_EQ(RunTutor(console), 0);
  ::umask(old);
  EXPECT_FALSE(GroupWritable("answers.jsonl"));
  EXPECT_FALSE(GroupWritable("lab.txt"));
}

}  // namespace
}  // namespace cltutor
