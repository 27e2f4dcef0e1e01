// What the terminal tests of the tutor share: where it is, its working files,
// and the pane command that runs it between two readings of the terminal's
// modes and keeps its exit status.
#pragma once

#include <pty.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "terminal/tmux_driver.h"

namespace cltutor::testing {

inline const std::string kTutor = CLTUTOR_BINARY_DIR "/cltutor";

inline std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(CLTUTOR_SOURCE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The pane's command: in `dir`, after `before` (shell commands ending in
// "; " or nothing), the tutor with `arguments`, its exit status kept in
// "status" and the terminal modes in "before" and "after". bash runs it: a
// Ctrl-C that ends the tutor reaches the shell too, and bash goes on when
// the tutor has handled it. The shell stays, so that the pane keeps showing
// what the tutor left on the normal screen.
inline std::string TutorScript(const TempDir& dir, const std::string& arguments = "",
                               const std::string& before = "") {
  WriteFile(dir.File("run.sh"), before + "stty -g > before; '" + kTutor + "' " + arguments +
                                    "; echo $? > status.tmp; stty -g > after; mv status.tmp status; "
                                    "exec sleep 120\n");
  return "cd '" + dir.path() + "'; exec bash run.sh";
}

// The tutor has ended with `status` (kept by TutorScript) and left the
// terminal's modes as it found them.
inline void ExpectEndedWithModesBack(const TmuxPane& pane, const TempDir& dir, int status) {
  ASSERT_TRUE(Eventually([&] { return dir.Read("status").has_value(); })) << pane.Capture();
  EXPECT_EQ(std::stoi(*dir.Read("status")), status);
  const auto before = dir.Read("before");
  ASSERT_TRUE(before.has_value());
  ASSERT_FALSE(before->empty());
  EXPECT_EQ(dir.Read("after"), before);
}

// The tutor started in `dir` on a new 80x25 pseudo-terminal (TERM
// xterm-256color), `master` its other end: its process id, or -1.
inline pid_t StartTutorOnPty(const std::string& dir, int& master) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(kTutor.c_str(), kTutor.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// A working directory as the tutor needs it: the shipped cmb.txt and a journal.
inline void PrepareWorkingFiles(const TempDir& dir, const std::string& journal = "") {
  WriteFile(dir.File("lab.txt"), journal);
  WriteFile(dir.File("cmb.txt"), SourceFile("data/cmb.txt"));
}

}  // namespace cltutor::testing
