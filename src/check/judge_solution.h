// cltutor-check judge ... --solution FILE: a student's written work judged
// line by line, each line one step of the line before it.
//
//   cltutor-check [--lang en|ru] judge [--define DEF]... KIND --solution FILE TERM
//
// The first line is judged as a step of TERM. After a right line the next is
// judged against the engine's own step, with the sharing that step made;
// after a wrong one that reads, against the student's line, so that one slip
// does not condemn the rest. FILE is "-" for standard input.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cltutor {

// True for the arguments of a judge call with --solution.
bool IsSolutionCall(std::span<const std::string_view> args);

// Runs such a call: one line "N: right" or "N: wrong: CATEGORY: explanation"
// (or the reader's error) for each line of the work, N its line in FILE,
// then a summary. Returns 0 when every line is right, 1 otherwise or on an
// engine error, 2 for a wrong call.
int RunJudgeSolution(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                     std::ostream& err);

}  // namespace cltutor
