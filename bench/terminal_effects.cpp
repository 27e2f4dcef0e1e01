// Times the animations on the real terminal console, inside the program (and
// the CPU time from the start of the process to the first screen out): the
// shell frame's explode and implode and the typed hint of the reduction-step
// topic, each as wall time against the sum of its pauses, with the time spent
// in the console's pauses and presents.
// Writes the figures to FILE (the terminal shows the effects meanwhile).
//
//   bench_terminal_effects FILE [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "screen/screen_services.h"
#include "screen/terminal_runner.h"
#include "screen/window_effects.h"
#include "shell/shell_windows.h"
#include "terms/term_model.h"
#include "topics/step/step_hint.h"

namespace cltutor::bench {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Passes everything on to the terminal console and adds up the time spent in
// its pauses and its presents.
class TimingConsole : public Console {
 public:
  explicit TimingConsole(Console& inner) : inner_(inner) {}
  void Present(const ScreenImage& screen, CursorState cursor) override {
    const auto start = Clock::now();
    inner_.Present(screen, cursor);
    presentMs += MsSince(start);
    if (firstPresentCpuMs < 0) firstPresentCpuMs = ProcessCpuMs();
  }
  KeyPress ReadKey() override { return inner_.ReadKey(); }
  void Pause(unsigned milliseconds) override {
    const auto start = Clock::now();
    inner_.Pause(milliseconds);
    pauseMs += MsSince(start);
    askedMs += milliseconds;
  }
  std::uint64_t NowMs() override { return inner_.NowMs(); }
  bool Monochrome() const override { return inner_.Monochrome(); }

  double presentMs = 0, pauseMs = 0;
  unsigned askedMs = 0;
  double firstPresentCpuMs = -1;  // the process's CPU time once the first screen was out

 private:
  Console& inner_;
};

struct Round {
  double wallMs = 0, pauseMs = 0, presentMs = 0;
  unsigned askedMs = 0;
};

// Runs one effect and presents its last frame, as the next key read would.
template <typename Effect>
Round Measure(TimingConsole& console, Effect effect) {
  console.presentMs = console.pauseMs = 0;
  console.askedMs = 0;
  const auto start = Clock::now();
  effect();
  DelayMs(0);
  return {MsSince(start), console.pauseMs, console.presentMs, console.askedMs};
}

void Report(std::FILE* out, const char* name, const std::vector<Round>& rounds) {
  double wall = 0, worst = 0, pause = 0, present = 0;
  unsigned asked = rounds.empty() ? 0 : rounds.front().askedMs;
  for (const Round& r : rounds) {
    wall += r.wallMs;
    pause += r.pauseMs;
    present += r.presentMs;
    worst = std::max(worst, r.wallMs / r.askedMs);
  }
  const double n = static_cast<double>(rounds.size());
  std::fprintf(out, "%s pauses %u ms: wall %.2f ms, ratio %.3f (worst %.3f); in pauses %.2f ms, in presents %.2f ms\n",
               name, asked, wall / n, wall / n / asked, worst, pause / n, present / n);
}

// The hint of the step S x y z: its definition, then "Sxyz = xz(yz)" typed
// out, twelve pauses of 100 ms.
constexpr std::string_view kHintedStep = "Sxyz";

int Run(Console& terminal, const std::string& file, int rounds) {
  TimingConsole console(terminal);
  StartScreen(console);
  std::vector<Round> explode, implode, hint;
  for (int i = 0; i < rounds; ++i) {
    Window frame;
    explode.push_back(Measure(console, [&] { frame = ExplodeOpen(shell_screen::kIntroFrame); }));
    implode.push_back(Measure(console, [&] { ImplodeClose(frame); }));
  }
  InitTermStore();
  InitCombinators();
  Window panel = OpenWindow(shell_screen::kIntroPanel);
  for (int i = 0; i < std::max(1, rounds / 10); ++i) {
    ClearWindow();
    hint.push_back(Measure(console, [&] { ShowStepHint(kHintedStep); }));
  }
  CloseWindow(panel);
  StopScreen();
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "first screen presented after %.2f ms of CPU from the start of the process\n",
               console.firstPresentCpuMs);
  Report(out, "explode", explode);
  Report(out, "implode", implode);
  Report(out, "typed hint", hint);
  std::fclose(out);
  return 0;
}

}  // namespace
}  // namespace cltutor::bench

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string file = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  return cltutor::RunOnTerminal(
      [&](cltutor::Console& console) { return cltutor::bench::Run(console, file, rounds); });
}
