// The CPU, the system calls and the bytes of one key on a terminal: the built
// tutor runs on a pseudo-terminal of its own (80x25, TERM=xterm-256color,
// UTF-8), is led to the name prompt, and is sent typed letters and
// Backspaces, each once the answer of the one before has begun to come. Its
// CPU time is read from /proc/PID/schedstat; the bytes of a key are its whole
// answer, keys a few milliseconds apart; with strace installed, a last round
// counts the tutor's system calls (strace attached to it).
//
//   bench_terminal_keys TUTOR DIR [KEYS]    (DIR holds cmb.txt and lab.txt)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::uint64_t CpuNs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  std::uint64_t ns = 0;
  stat >> ns;
  return ns;
}

class PtyTutor {
 public:
  PtyTutor(const char* tutor, const char* dir) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      execl(tutor, tutor, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyTutor() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyTutor(const PtyTutor&) = delete;
  PtyTutor& operator=(const PtyTutor&) = delete;

  pid_t Pid() const { return pid_; }
  void Send(std::string_view bytes) const { (void)!write(master_, bytes.data(), bytes.size()); }
  bool Await(int ms) const {
    pollfd p{master_, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }

  // Reads what comes until nothing has come for `quietMs`; the bytes read.
  std::string Settle(int quietMs) {
    std::string got;
    std::array<char, 65536> buffer{};
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, quietMs) <= 0) return got;
      const ssize_t n = read(master_, buffer.data(), buffer.size());
      if (n <= 0) return got;
      got.append(buffer.data(), static_cast<std::size_t>(n));
    }
  }
  // Reads until `text` has come (at most `seconds`).
  bool AwaitText(std::string_view text, int seconds = 10) {
    std::string seen;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      seen += Settle(50);
      if (seen.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Sends one key and reads its answer: the first bytes (within 100 ms),
  // then what follows until 5 ms pass without output.
  std::string Key(std::string_view bytes) {
    Send(bytes);
    if (!Await(100)) return {};
    return Settle(5);
  }
  // Sends one key and reads the first bytes of its answer, the next key
  // following at once: the tutor's CPU over a stream of such keys is theirs.
  void QuickKey(std::string_view bytes) {
    Send(bytes);
    if (!Await(100)) return;
    std::array<char, 65536> buffer{};
    (void)!read(master_, buffer.data(), buffer.size());
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// The keys of one round: eight letters into the name field, eight Backspaces.
constexpr std::array<std::string_view, 16> kRound = {"a", "b", "c", "d", "e", "f", "g", "h", "\x7f", "\x7f",
                                                     "\x7f", "\x7f", "\x7f", "\x7f", "\x7f", "\x7f"};

struct Figures {
  double idleUsPerS = 0;  // CPU while waiting for a key, per second
  double cpuUs = 0;       // a key's, the waiting's taken off
  double letterBytes = 0;
  double backspaceBytes = 0;
};

bool ToNamePrompt(PtyTutor& tutor) {
  if (!tutor.AwaitText("\xD0\x9E\xD0\x91\xD0\xA3\xD0\xA7")) return false;  // "ОБУЧ" of the first page
  tutor.Settle(500);
  for (std::string_view key : {"\r", "\r", "\x1bOB", "\r"}) {
    (void)tutor.Key(key);
    tutor.Settle(700);  // the flights and the journal
  }
  return true;
}

Figures Measure(PtyTutor& tutor, int keys) {
  Figures f;
  const std::uint64_t idleStart = CpuNs(tutor.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  f.idleUsPerS = static_cast<double>(CpuNs(tutor.Pid()) - idleStart) / 1000.0 / 2.0;
  // The CPU: the tutor uses none while it waits, so all it used from the
  // first key to some time after the last is the keys'.
  const std::uint64_t start = CpuNs(tutor.Pid());
  const auto began = Clock::now();
  for (int i = 0; i < keys; ++i) tutor.QuickKey(kRound[static_cast<std::size_t>(i) % kRound.size()]);
  tutor.Settle(200);
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  f.cpuUs = (static_cast<double>(CpuNs(tutor.Pid()) - start) / 1000.0 - f.idleUsPerS * seconds) / keys;
  // The bytes: each key's whole answer.
  int letters = 0, backspaces = 0;
  for (std::size_t i = 0; i < 4 * kRound.size(); ++i) {
    const std::string_view key = kRound[i % kRound.size()];
    const std::string got = tutor.Key(key);
    if (key == "\x7f") {
      f.backspaceBytes += static_cast<double>(got.size());
      ++backspaces;
    } else {
      f.letterBytes += static_cast<double>(got.size());
      ++letters;
    }
  }
  f.letterBytes /= letters;
  f.backspaceBytes /= backspaces;
  return f;
}

// The tutor's system calls over `keys` keys, strace attached to it.
long CountSystemCalls(PtyTutor& tutor, int keys, std::string& summary) {
  const std::string out = "/tmp/bench_terminal_keys." + std::to_string(getpid()) + ".strace";
  const pid_t tracer = fork();
  if (tracer == 0) {
    const std::string pid = std::to_string(tutor.Pid());
    execlp("strace", "strace", "-c", "-q", "-o", out.c_str(), "-p", pid.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (int i = 0; i < keys; ++i) (void)tutor.Key(kRound[static_cast<std::size_t>(i) % kRound.size()]);
  kill(tracer, SIGINT);
  int status = 0;
  waitpid(tracer, &status, 0);
  std::ifstream file(out);
  std::stringstream text;
  text << file.rdbuf();
  summary = text.str();
  std::remove(out.c_str());
  long calls = -1;
  std::istringstream lines(summary);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("total") == std::string::npos) continue;
    std::istringstream fields(line);
    std::string percent, seconds, usecs;
    fields >> percent >> seconds >> usecs >> calls;
  }
  return calls;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TUTOR DIR [KEYS]\n", argv[0]);
    return 2;
  }
  // The CPU time of a process that runs in bursts this short is taken in
  // coarse steps: only many keys give a steady figure.
  const int keys = argc > 3 ? std::atoi(argv[3]) : 20000;
  const int tracedKeys = std::min(keys, 2000);
  PtyTutor tutor(argv[1], argv[2]);
  if (tutor.Pid() <= 0 || !ToNamePrompt(tutor)) {
    std::fprintf(stderr, "the tutor did not come to its name prompt\n");
    return 1;
  }
  const Figures f = Measure(tutor, keys);
  std::printf("key on a pty (%d keys, letters and Backspaces in the name field): %.1f us of CPU a key; "
              "%.1f bytes written for a typed letter, %.1f for a Backspace; %.1f us of CPU a second while "
              "waiting (taken off)\n",
              keys, f.cpuUs, f.letterBytes, f.backspaceBytes, f.idleUsPerS);
  std::string summary;
  const long calls = CountSystemCalls(tutor, tracedKeys, summary);
  if (calls < 0) {
    std::printf("system calls: not counted (strace is not installed or could not attach)\n");
  } else {
    std::printf("system calls: %.1f a key (strace -c over %d keys)\n%s", static_cast<double>(calls) / tracedKeys,
                tracedKeys, summary.c_str());
  }
  return 0;
}
