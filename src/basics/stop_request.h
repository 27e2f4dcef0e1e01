// The termination signal the program has been asked to stop by. The
// terminal's signal handler notes it; every wait of the program (a key read,
// a pause, a file read) gives up on it and stops the program with the status
// 128 + the signal.
#pragma once

namespace cltutor {

// Async-signal-safe: notes `sig` unless a signal is noted already.
void NoteStopSignal(int sig) noexcept;
// The signal noted, or 0. It stays noted: the program is on its way out.
int StopSignal() noexcept;
// Forgets the signal noted (a fresh start of the signal handling).
void ClearStopSignal() noexcept;

}  // namespace cltutor
