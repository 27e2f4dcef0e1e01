/*
 * Turns signals into state that the program can pick up at a moment of its choosing. A handler
 * sets a flag and writes a byte to a pipe, so a wait on the pipe ends and the Take functions then
 * report what came. Two handlers do more: the termination handler may redirect blocked output, and
 * the crash handler restores the terminal and passes the signal on. All state is global to the
 * process, because a signal handler receives no context of its own.
 */
#include "screen/terminal_signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "basics/stop_request.h"

namespace cltutor {
namespace {

constexpr std::array kTerminationSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr std::array kNoticeSignals = {SIGTSTP, SIGCONT, SIGWINCH};

// Every signal handled here, with the disposition it had before.
constexpr std::size_t kHandledCount =
    kTerminationSignals.size() + kCrashSignals.size() + kNoticeSignals.size();
std::array<int, kHandledCount> handledSignals{};
// Shares its index with handledSignals: slots 0 to 3 hold the termination signals, 4 to 6 the
// notices and 7 to 11 the crash signals.
std::array<struct sigaction, kHandledCount> previousActions{};
bool installed = false;

int wakeRead = -1;
int wakeWrite = -1;

volatile std::sig_atomic_t resizeRequested = 0;
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;

// The guarded output: its descriptor, /dev/null's, and whether output is
// under way or was cut off.
int outputFd = -1;
int nullFd = -1;
volatile std::sig_atomic_t outputBusy = 0;
volatile std::sig_atomic_t outputCutOff = 0;

// Crash restore data, written by the program, read by the crash handler.
volatile std::sig_atomic_t crashRestoreArmed = 0;
int crashFd = -1;
termios crashModes{};
std::array<char, 256> crashReset{};
std::size_t crashResetLength = 0;

// Runs inside handlers, so errno is kept for the code that was interrupted. If the pipe is full
// the byte is lost without harm, as the read end is readable already.
void Wake() {
  int saved = errno;
  if (wakeWrite >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wakeWrite, &byte, 1);
  }
  errno = saved;
}

// dup2 replaces the file behind the same descriptor number, so whoever writes to that number goes
// on unaware and its next write cannot block.
void CutOff() {
  if (outputFd >= 0 && nullFd >= 0 && !outputCutOff) {
    dup2(nullFd, outputFd);
    outputCutOff = 1;
  }
}

void OnTermination(int sig) {
  int saved = errno;
  NoteStopSignal(sig);
  // With no output under way the descriptor is left alone; the noted signal makes the next
  // BeginTerminalOutput return false instead.
  if (outputBusy) CutOff();
  errno = saved;
  Wake();
}

void OnNotice(int sig) {
  if (sig == SIGWINCH) resizeRequested = 1;
  if (sig == SIGTSTP) stopRequested = 1;
  if (sig == SIGCONT) continued = 1;
  Wake();
}

int IndexOf(int sig) {
  for (std::size_t i = 0; i < handledSignals.size(); ++i)
    if (handledSignals[i] == sig) return static_cast<int>(i);
  return -1;
}

void OnCrash(int sig, siginfo_t* info, void*) {
  int saved = errno;
  if (crashRestoreArmed) {
    // Disarmed before the restore, so that a second crash signal during it does not start it
    // again.
    crashRestoreArmed = 0;
    [[maybe_unused]] ssize_t ignored = write(crashFd, crashReset.data(), crashResetLength);
    tcsetattr(crashFd, TCSANOW, &crashModes);
  }
  // Hand the signal to whoever had it before (a sanitizer, or the default).
  int index = IndexOf(sig);
  struct sigaction previous {};
  if (index >= 0) previous = previousActions[static_cast<std::size_t>(index)];
  // An ignored or unknown signal gets the default action, so that the process does not carry on
  // after a crash signal.
  if (index < 0 || (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)) {
    previous = {};
    previous.sa_handler = SIG_DFL;
  }
  sigaction(sig, &previous, nullptr);
  // A signal sent by a process is sent again and arrives when this handler
  // returns; a real fault simply happens again under the previous handler.
  if (info == nullptr || info->si_code <= 0) raise(sig);
  errno = saved;
}

// The flags stay zero, without SA_RESTART: a blocking write or read returns with EINTR when the
// signal comes instead of resuming by itself.
void Handle(std::size_t& slot, int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  handledSignals[slot] = sig;
  sigaction(sig, &action, &previousActions[slot]);
  ++slot;
}

}  // namespace

void InstallTerminalSignals() {
  // A second installation would record our own handlers as the previous ones and lose the real
  // ones.
  if (installed) return;
  int fds[2];
  // Non-blocking at both ends: a handler must not hang on a full pipe, and DrainSignalWake needs
  // read to fail once the pipe is empty.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "signal pipe");
  wakeRead = fds[0];
  wakeWrite = fds[1];
  ClearStopSignal();
  resizeRequested = 0;
  stopRequested = 0;
  continued = 0;

  std::size_t slot = 0;
  for (int sig : kTerminationSignals) Handle(slot, sig, OnTermination);
  for (int sig : kNoticeSignals) Handle(slot, sig, OnNotice);
  for (int sig : kCrashSignals) {
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    handledSignals[slot] = sig;
    sigaction(sig, &action, &previousActions[slot]);
    ++slot;
  }
  installed = true;
}

void RemoveTerminalSignals() {
  if (!installed) return;
  // The handlers go before the pipe is closed, so that none writes to a closed or reused
  // descriptor.
  for (std::size_t i = 0; i < handledSignals.size(); ++i)
    sigaction(handledSignals[i], &previousActions[i], nullptr);
  installed = false;
  close(wakeRead);
  close(wakeWrite);
  wakeRead = wakeWrite = -1;
}

int SignalWakeFd() { return wakeRead; }

// Draining before the flags are taken loses nothing. In the other order, a signal arriving in
// between would leave its flag set but its wake byte gone.
void DrainSignalWake() {
  if (wakeRead < 0) return;
  std::array<char, 64> buffer;
  while (read(wakeRead, buffer.data(), buffer.size()) > 0) {
  }
}

int TerminationSignal() { return StopSignal(); }

namespace {
// Repeated signals merge into one: three resizes before the call give a single true.
bool Take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}
}  // namespace

bool TakeResizeRequest() { return Take(resizeRequested); }
bool TakeStopRequest() { return Take(stopRequested); }
bool TakeContinueNotice() { return Take(continued); }

void StopProcessNow() {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &defaultAction, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  // A blocked SIGTSTP would only stay pending after raise, and the process would run on.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigaction(SIGTSTP, &mine, nullptr);
}

bool StartedUnderJobControl() {
  if (getpgrp() == getsid(0)) return false;
  struct sigaction before {};
  int index = IndexOf(SIGTSTP);
  // Once installed, the current disposition is our own handler, so the recorded one is asked.
  if (installed && index >= 0) before = previousActions[static_cast<std::size_t>(index)];
  else sigaction(SIGTSTP, nullptr, &before);
  return (before.sa_flags & SA_SIGINFO) || before.sa_handler != SIG_IGN;
}

void SetCrashRestore(int fd, const termios& saved, std::string_view resetSequence) {
  // Disarmed while the data changes, so that a crash halfway does not write a mixture of old and
  // new.
  crashRestoreArmed = 0;
  crashFd = fd;
  crashModes = saved;
  crashResetLength = std::min(resetSequence.size(), crashReset.size());
  std::memcpy(crashReset.data(), resetSequence.data(), crashResetLength);
  crashRestoreArmed = 1;
}

void ClearCrashRestore() { crashRestoreArmed = 0; }

void GuardTerminalOutput(int fd) {
  outputBusy = 0;
  outputCutOff = 0;
  // Opened before outputFd is set, so the handler finds both descriptors ready.
  if (fd >= 0 && nullFd < 0) nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (fd < 0 && nullFd >= 0) {
    close(nullFd);
    nullFd = -1;
  }
  outputFd = fd;
}

bool BeginTerminalOutput() {
  // Busy is set before the signal is checked, and the fence keeps the compiler from swapping the
  // two. A signal before the check makes this return false; a later one finds outputBusy set and
  // cuts the output off.
  outputBusy = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  return StopSignal() == 0;
}

void EndTerminalOutput() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  outputBusy = 0;
}

void CutOffTerminalOutput() {
  const int saved = errno;
  CutOff();
  errno = saved;
}

bool TerminalOutputCutOff() { return outputCutOff != 0; }

}  // namespace cltutor
