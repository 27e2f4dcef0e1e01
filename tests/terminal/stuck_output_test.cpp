// A terminal that takes no more output: the tutor on a pseudo-terminal of its
// own is sent arrow keys at the language menu, each of which redraws it, and
// its output is never read, until it waits on a write and takes no more keys.
// A hang-up or a termination signal then still ends it, with its terminal's
// modes put back, though not one more byte of its screen can go out.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The tutor in `dir` on a new 80x25 pseudo-terminal whose output is read
// only while a text is waited for.
class UnreadTutor {
 public:
  explicit UnreadTutor(const std::string& dir) : pid_(StartTutorOnPty(dir, master_)) {}
  ~UnreadTutor() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  UnreadTutor(const UnreadTutor&) = delete;
  UnreadTutor& operator=(const UnreadTutor&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  int Master() const { return master_; }

  // Reads the output until `text` has come (within 15 s).
  bool ReadUntil(std::string_view text) {
    const auto until = Clock::now() + std::chrono::seconds(15);
    std::array<char, 4096> buffer{};
    while (Clock::now() < until) {
      pollfd in{master_, POLLIN, 0};
      if (::poll(&in, 1, 100) != 1) continue;
      const ssize_t got = ::read(master_, buffer.data(), buffer.size());
      if (got <= 0) return false;
      seen_.append(buffer.data(), static_cast<std::size_t>(got));
      const std::size_t at = seen_.find(text);
      if (at != std::string::npos) {
        seen_.erase(0, at + text.size());
        return true;
      }
    }
    return false;
  }
  void Send(std::string_view bytes) const {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Sends `keys` again and again, reading nothing, until the terminal has
  // taken none of them for half a second: the tutor no longer reads its keys.
  bool SendUntilRefused(std::string_view keys) const {
    const int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    const auto until = Clock::now() + std::chrono::seconds(15);
    auto lastTaken = Clock::now();
    bool refused = false;
    while (!refused && Clock::now() < until) {
      if (::write(master_, keys.data(), keys.size()) > 0) lastTaken = Clock::now();
      else if (errno == EAGAIN) std::this_thread::sleep_for(milliseconds(5));
      else break;
      refused = Clock::now() - lastTaken > milliseconds(500);
    }
    ::fcntl(master_, F_SETFL, flags);
    return refused;
  }
  // The exit status once the tutor has ended within `limit`, reading nothing.
  std::optional<int> EndsWithin(milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        if (!WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
      }
      std::this_thread::sleep_for(milliseconds(5));
    }
    return std::nullopt;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string seen_;
};

class StuckOutput : public ::testing::TestWithParam<int> {};

TEST_P(StuckOutput, ASignalStillEndsTheTutorAndPutsTheModesBack) {
  const int sig = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  PrepareWorkingFiles(dir);
  UnreadTutor tutor(dir.path());
  ASSERT_TRUE(tutor.Started());
  ASSERT_TRUE(tutor.ReadUntil("алгоpитма"));
  tutor.Send("\r");
  ASSERT_TRUE(tutor.ReadUntil("Вы можете"));
  tutor.Send("\r");
  ASSERT_TRUE(tutor.ReadUntil("English"));
  ASSERT_TRUE(tutor.SendUntilRefused("\x1bOB\x1bOA\x1bOB\x1bOA"));

  ::kill(tutor.Pid(), sig);
  // Well within this; before, it waited on its write for good.
  EXPECT_EQ(tutor.EndsWithin(milliseconds(5000)), 128 + sig);
  termios modes{};
  ASSERT_EQ(::tcgetattr(tutor.Master(), &modes), 0);
  EXPECT_NE(modes.c_lflag & ICANON, 0U);
  EXPECT_NE(modes.c_lflag & ECHO, 0U);
}

INSTANTIATE_TEST_SUITE_P(HangUpAndTerminate, StuckOutput, ::testing::Values(SIGHUP, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return param.param == SIGHUP ? std::string("SIGHUP") : std::string("SIGTERM");
                         });

}  // namespace
}  // namespace cltutor::testing
