// One read of an open file descriptor that no termination signal outlives.
#pragma once

#include <cstddef>
#include <span>

namespace cltutor {

// What a read could not do: the errno value, 0 when it read.
struct DescriptorRead {
  std::size_t got = 0;  // 0 at the end of the file
  int error = 0;
};

// Reads what is there, up to `into`'s size. A read that a signal interrupted
// is made again, unless the program has been asked to stop (StopSignal): then,
// as before any read once it has been asked, it throws ProgramStop with the
// status 128 + that signal and no message.
DescriptorRead ReadDescriptor(int fd, std::span<char> into);

}  // namespace cltutor
