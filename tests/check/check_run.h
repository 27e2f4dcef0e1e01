// One call of cltutor-check run in the test process, its output kept.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_command.h"

namespace cltutor::testing {

struct CheckRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output, line by line
  std::string err;
};

inline CheckRun Check(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  CheckRun run;
  run.status = RunCheckCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  run.err = err.str();
  return run;
}

}  // namespace cltutor::testing
