// Records what a program writes to its terminal, as tmux's pipe-pane hands
// it over: the bytes go to DATA, and LOG gets one line per read, "NS BYTES",
// NS the time of day in nanoseconds when the read returned (the clock of
// `date +%s%N`, so that a script can set its own events beside them).
//
//   bench_pane_recorder DATA LOG
#include <array>
#include <cstdio>
#include <ctime>

#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA LOG\n", argv[0]);
    return 2;
  }
  std::FILE* data = std::fopen(argv[1], "wb");
  std::FILE* log = std::fopen(argv[2], "w");
  if (data == nullptr || log == nullptr) {
    std::perror("bench_pane_recorder");
    return 1;
  }
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer.data(), buffer.size());
    if (got <= 0) break;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), data);
    std::fprintf(log, "%lld %zd\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, got);
    std::fflush(data);
    std::fflush(log);
  }
  std::fclose(data);
  std::fclose(log);
  return 0;
}
