#include "files/descriptor_read.h"

#include <unistd.h>

#include <cerrno>

#include "basics/program_stop.h"
#include "basics/stop_request.h"

namespace cltutor {

DescriptorRead ReadDescriptor(int fd, std::span<char> into) {
  for (;;) {
    // Asked before the read too: a signal that came just before it would
    // otherwise wait for the next one.
    if (const int sig = StopSignal(); sig != 0) throw ProgramStop("", 128 + sig);
    const ssize_t got = ::read(fd, into.data(), into.size());
    if (got >= 0) return {.got = static_cast<std::size_t>(got), .error = 0};
    if (errno != EINTR) return {.got = 0, .error = errno};
  }
}

}  // namespace cltutor
