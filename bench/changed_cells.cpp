// Runs the whole tutor on a key script in the current directory (which holds
// cmb.txt and lab.txt) and counts the cells that the presented screens
// changed, the least a terminal must be sent for them.
//
//   bench_changed_cells KEYS   prints "presents N cells N keys N"
#include <cstdio>

#include "bench_console.h"
#include "shell/lesson_loop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s KEYS\n", argv[0]);
    return 2;
  }
  cltutor::bench::BenchConsole console(argv[1], /*countCells=*/true);
  const int status = cltutor::RunTutor(console);
  if (console.KeysLeft() != 0) {
    std::fprintf(stderr, "the tutor ended with %zu keys of the script left\n", console.KeysLeft());
    return 1;
  }
  std::printf("presents %zu cells %llu keys %zu\n", console.Presents(),
              static_cast<unsigned long long>(console.ChangedCells()), console.KeysRead());
  return status;
}
