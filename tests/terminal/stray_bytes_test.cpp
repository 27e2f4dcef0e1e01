// Bytes that are no keys: the tutor on a pseudo-terminal of its own is sent
// 200 lone bytes from 0x80 to 0xFF, one at a time 5 ms apart (a held Cyrillic
// key of a KOI8-R terminal, a paste that is no UTF-8). It drops them and goes
// on, at the introduction and in an answer field alike: only a real hang-up
// ends it.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "terminal/tutor_fixture.h"

namespace cltutor::testing {
namespace {

// The tutor run in `dir` on a new pseudo-terminal of 80x25; what it writes is
// gathered as it comes, and waited for after a mark.
class PtyTutor {
 public:
  explicit PtyTutor(const std::string& dir) {
    pid_ = StartTutorOnPty(dir, master_);
    if (pid_ > 0) reader_ = std::thread([this] { Gather(); });
  }
  ~PtyTutor() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) ::close(master_);
  }
  PtyTutor(const PtyTutor&) = delete;
  PtyTutor& operator=(const PtyTutor&) = delete;

  bool Started() const { return pid_ > 0; }

  // True once `text` has been written since the last text waited for.
  bool WaitForText(std::string_view text) {
    return Eventually([&] {
      const std::lock_guard lock(mutex_);
      const std::size_t at = output_.find(text, mark_);
      if (at == std::string::npos) return false;
      mark_ = at + text.size();
      return true;
    });
  }
  void Send(std::string_view bytes) const {
    EXPECT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void SendStrayBytes() const {
    for (int n = 0; n < 200; ++n) {
      const char byte = static_cast<char>(0x80 + n % 0x80);
      Send(std::string_view(&byte, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  bool Running() {
    if (!status_) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    return !status_;
  }
  // The exit status once the tutor has ended; none while it runs on.
  std::optional<int> ExitStatus() {
    Eventually([&] { return !Running(); });
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }

 private:
  void Gather() {
    std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t got = ::read(master_, buffer.data(), buffer.size());
      if (got <= 0) return;  // the tutor and its terminal are gone
      const std::lock_guard lock(mutex_);
      output_.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
  std::size_t mark_ = 0;
};

constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kDown = "\x1bOB";

// The tutor started on the first page of the introduction.
class StrayBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    PrepareWorkingFiles(dir_);
    tutor_.emplace(dir_.path());
    ASSERT_TRUE(tutor_->Started());
    ASSERT_TRUE(tutor_->WaitForText("алгоpитма"));
  }
  TempDir dir_;
  std::optional<PtyTutor> tutor_;
};

TEST_F(StrayBytes, AtTheIntroductionTheyAreDropped) {
  PtyTutor& tutor = *tutor_;
  tutor.SendStrayBytes();
  EXPECT_TRUE(tutor.Running());
  tutor.Send(kEnter);  // answered after every stray byte: the tutor reads on
  ASSERT_TRUE(tutor.WaitForText("Вы можете"));
  tutor.Send(kEsc);
  EXPECT_EQ(tutor.ExitStatus(), 0);
  EXPECT_EQ(dir_.Read("lab.txt"), "           0\r\n");
}

TEST_F(StrayBytes, InAnAnswerFieldTheyAreDropped) {
  PtyTutor& tutor = *tutor_;
  tutor.Send(kEnter);
  ASSERT_TRUE(tutor.WaitForText("Вы можете"));
  tutor.Send(kEnter);
  ASSERT_TRUE(tutor.WaitForText("English"));
  tutor.Send(std::string(kDown) + std::string(kEnter));
  ASSERT_TRUE(tutor.WaitForText("make choise"));
  tutor.Send("Ann\r");
  ASSERT_TRUE(tutor.WaitForText("Point paragraf"));
  tutor.Send(std::string(kDown) + std::string(kEnter));  // the reduction-step topic
  ASSERT_TRUE(tutor.WaitForText("Step reduce"));
  tutor.SendStrayBytes();
  EXPECT_TRUE(tutor.Running());
  tutor.Send(kEsc);  // leaves the topic with its grade
  ASSERT_TRUE(tutor.WaitForText("You can hardly understand something"));
  tutor.Send(kEnter);
  ASSERT_TRUE(tutor.WaitForText("алгоpитма"));
  tutor.Send(kEsc);
  EXPECT_EQ(tutor.ExitStatus(), 0);
  EXPECT_EQ(dir_.Read("lab.txt"), "Ann        0\r\n");
}

}  // namespace
}  // namespace cltutor::testing
