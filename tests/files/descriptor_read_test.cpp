#include "files/descriptor_read.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "basics/program_stop.h"
#include "basics/stop_request.h"

namespace cltutor {
namespace {

// SIGTERM notes a stop as the terminal's handler does, SIGUSR1 only
// interrupts; neither restarts the read it interrupts.
class InterruptedRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_.data()), 0);
    struct sigaction action {};
    action.sa_handler = [](int sig) {
      if (sig == SIGTERM) NoteStopSignal(sig);
    };
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGUSR1, &action, &previousUsr1_);
    ClearStopSignal();
  }
  void TearDown() override {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGUSR1, &previousUsr1_, nullptr);
    ClearStopSignal();
    ::close(fds_[0]);
    ::close(fds_[1]);
  }

  // A read of the empty pipe on a thread of its own, signalled with `sig`
  // until it returns; its result: the bytes got, or -(status) of a stop.
  int ReadWhileSignalled(int sig, bool writeAfterSignals) {
    std::promise<pthread_t> started;
    auto reader = std::async(std::launch::async, [&] {
      started.set_value(pthread_self());
      std::array<char, 8> buffer{};
      try {
        return static_cast<int>(ReadDescriptor(fds_[0], buffer).got);
      } catch (const ProgramStop& stop) {
        return -stop.status;
      }
    });
    const pthread_t thread = started.get_future().get();
    for (int n = 0; n < 20 && reader.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++n)
      pthread_kill(thread, sig);
    if (writeAfterSignals) {
      EXPECT_EQ(::write(fds_[1], "ab", 2), 2);
    }
    if (reader.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Not ended by the signals: end the read by writing, and fail.
      EXPECT_EQ(::write(fds_[1], "x", 1), 1);
      ADD_FAILURE() << "the read outlived the signal";
    }
    return reader.get();
  }

  std::array<int, 2> fds_{};
  struct sigaction previousTerm_ {};
  struct sigaction previousUsr1_ {};
};

TEST_F(InterruptedRead, ATerminationSignalStopsABlockedRead) {
  EXPECT_EQ(ReadWhileSignalled(SIGTERM, /*writeAfterSignals=*/false), -(128 + SIGTERM));
}

TEST_F(InterruptedRead, AnyOtherSignalLetsTheReadGoOn) {
  EXPECT_EQ(ReadWhileSignalled(SIGUSR1, /*writeAfterSignals=*/true), 2);
}

TEST_F(InterruptedRead, NoReadStartsOnceAStopIsAsked) {
  NoteStopSignal(SIGHUP);
  std::array<char, 8> buffer{};
  ASSERT_EQ(::write(fds_[1], "ab", 2), 2);
  try {
    ReadDescriptor(fds_[0], buffer);
    ADD_FAILURE() << "read after a stop was asked";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.status, 128 + SIGHUP);
  }
}

}  // namespace
}  // namespace cltutor
