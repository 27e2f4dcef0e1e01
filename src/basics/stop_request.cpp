/*
 * Keeps the first stop signal until cleared, in a volatile sig_atomic_t that a signal handler may
 * write.
 */
#include "basics/stop_request.h"

#include <csignal>

namespace cltutor {
namespace {

volatile std::sig_atomic_t noted = 0;

}  // namespace

void NoteStopSignal(int sig) noexcept {
  if (noted == 0) noted = sig;
}

int StopSignal() noexcept { return noted; }

void ClearStopSignal() noexcept { noted = 0; }

}  // namespace cltutor
