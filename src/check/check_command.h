// cltutor-check: the term engine on the command line, for teachers who write
// exercises and for tests that check the engine from outside.
//
//   cltutor-check [--lang en|ru] parse TERM
//   cltutor-check [--lang en|ru] reduce [--define DEF]... TERM
//   cltutor-check [--lang en|ru] iks TERM
//   cltutor-check [--lang en|ru] ibcs TERM
//   cltutor-check [--lang en|ru] judge [--define DEF]... KIND TERM ANSWER
//   cltutor-check [--lang en|ru] judge [--define DEF]... KIND --solution FILE TERM
//   cltutor-check [--lang en|ru] exercises FILE
//   cltutor-check -h | --help | -V | --version
//
// reduce, iks and ibcs print a line per step and end with the term reached:
// "normal form TERM" or "result TERM"; judge names the mistake in an answer
// to one step, or says "right", and with --solution judges written work line
// by line (check/judge_solution.h). An error in a text shows the text and
// a caret under the character at fault; a wrong call names its reason first.
// Arguments and output are UTF-8. One term store serves the whole run.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cltutor {

// Texts longer than this are refused: the tutor's own texts fit one line.
inline constexpr std::size_t kMaxCheckText = 80;

// Runs one call; `args` are the arguments after the program name. Returns the
// exit status: 0 success, 1 an engine error (reported on `err`) or a wrong
// answer to judge, 2 a wrong call.
int RunCheckCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace cltutor
