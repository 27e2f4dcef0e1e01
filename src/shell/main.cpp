// cltutor: the tutor on the terminal. It takes no arguments and works with
// the files cmb.txt and lab.txt of the current directory.
#include "screen/terminal_runner.h"
#include "shell/lesson_loop.h"

int main() {
  return cltutor::RunOnTerminal([](cltutor::Console& console) { return cltutor::RunTutor(console); });
}
