// Signals while the program owns the terminal. The handlers only set flags and
// wake the key read through a self-pipe; the terminal console acts on them at
// its next key read, pause or presentation. Crash signals are the exception:
// their handler puts the saved terminal modes back at once (endwin is not
// async-signal-safe) and lets the signal take its course.
#pragma once

#include <string_view>

#include <termios.h>

namespace cltutor {

// Installs the handlers (termination, stop, continue, resize, crash) and the
// self-pipe. Must run before curses starts, so that curses keeps its hands off
// these signals. Throws std::system_error when the pipe cannot be made.
void InstallTerminalSignals();
// Puts the dispositions in force before InstallTerminalSignals back.
void RemoveTerminalSignals();

// The read end of the self-pipe: readable after any handled signal.
int SignalWakeFd();
// Empties the self-pipe.
void DrainSignalWake();

// The termination signal received (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
// It stays set: the program is on its way out.
int TerminationSignal();
// Each is true once after its signal arrived.
bool TakeResizeRequest();
bool TakeStopRequest();
bool TakeContinueNotice();
// Stops the process the way SIGTSTP would have, and returns once it is
// continued, with the handler in place again.
void StopProcessNow();

// True when a stopped program can be continued: a shell with job control
// started it (its process group is not its session's) and SIGTSTP was not
// ignored when it started. Call after InstallTerminalSignals.
bool StartedUnderJobControl();

// The terminal's output, which a termination signal can cut off: once a
// write to a terminal that is not read blocks, nothing but a signal frees it,
// and curses writes again after an interrupted write. The termination handler
// therefore points `fd` at /dev/null when the signal comes while output is
// under way, so that the program can go on to its end. Call with -1 to forget
// the descriptor.
void GuardTerminalOutput(int fd);
// Brackets a stretch of curses output. BeginTerminalOutput returns false when
// a termination signal came already: the output is not worth making then.
bool BeginTerminalOutput();
void EndTerminalOutput();
// Points the guarded descriptor at /dev/null now (async-signal-safe).
void CutOffTerminalOutput();
// True once the output was cut off.
bool TerminalOutputCutOff();

// What the crash handler writes back: the terminal's descriptor, its modes
// before the program started, and the escape sequence that leaves the full
// screen mode. Cleared when the terminal is restored normally.
void SetCrashRestore(int fd, const termios& saved, std::string_view resetSequence);
void ClearCrashRestore();

}  // namespace cltutor
