// Stops the program from any depth: the terminal is restored first, then the
// message (if any) goes to standard error and the process exits with `status`.
// Thrown by a failing file operation, and by the terminal console when a
// signal asks the program to end.
#pragma once

#include <stdexcept>
#include <string>

namespace cltutor {

struct ProgramStop : std::runtime_error {
  int status;
  ProgramStop(const std::string& message, int exitStatus)
      : std::runtime_error(message), status(exitStatus) {}
};

}  // namespace cltutor
