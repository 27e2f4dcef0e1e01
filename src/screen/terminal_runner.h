// Runs a program on the terminal and gives the terminal back on every way
// out. main() is `return RunOnTerminal([](Console& console) { ... });`.
#pragma once

#include <functional>

#include "screen/console.h"

namespace cltutor {

// Takes the terminal, runs `program` on its console and returns the exit
// status: the program's own on a normal end; on ProgramStop its status, the
// message (if any) printed on standard error after the terminal is restored
// (a termination signal gives 128 + signal); 1 with a message for any other
// exception, out of memory included; 2 with a message when there is no
// terminal to run on.
int RunOnTerminal(const std::function<int(Console&)>& program);

}  // namespace cltutor
