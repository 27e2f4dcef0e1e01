// One call of cltutor-check run in the test process, its output kept.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_command.h"
#include "check/line_width.h"

namespace cltutor::testing {

struct CheckRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output, line by line
  std::string err;
};

// Every line of a text at most 80 characters: the checker's promise, held by
// every call a test makes.
inline void ExpectLinesFit(const std::string& text, std::string_view stream) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    EXPECT_LE(CharacterCount(line), kLineWidth) << "a line of " << stream << ": " << line;
}

inline CheckRun Check(std::vector<std::string_view> args) {
  std::ostringstream out, err;
  CheckRun run;
  run.status = RunCheckCommand(args, out, err);
  ExpectLinesFit(out.str(), "standard output");
  ExpectLinesFit(err.str(), "standard error");
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  run.err = err.str();
  return run;
}

// Lines as they were before the width wrapped them: a line that goes on
// another (indented by two blanks) joined to it with one blank.
inline std::vector<std::string> Unwrapped(const std::vector<std::string>& lines) {
  std::vector<std::string> joined;
  for (const std::string& line : lines) {
    if (!joined.empty() && line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ')
      joined.back() += " " + line.substr(2);
    else
      joined.push_back(line);
  }
  return joined;
}

}  // namespace cltutor::testing
