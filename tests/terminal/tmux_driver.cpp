/*
 * Runs external commands and drives a tmux server of its own, whose pane is the terminal under
 * test. Pane calls build a command line around the pane's private socket and pass it to
 * RunCommand; a styled capture is then parsed into cells. Nothing announces that a program has
 * drawn or ended, so the waiting calls poll through Eventually. Process lookups and processor
 * times are read from /proc.
 */
#include "terminal/tmux_driver.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "basics/cp866.h"

namespace cltutor::testing {
namespace {

using Clock = std::chrono::steady_clock;

// mkdtemp replaces the six X in place, so the returned string names the directory just made. An
// empty string means failure, and callers test for it.
std::string MakeTempDir(const char* stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Applies the parameters of one SGR sequence to `style`.
void ApplySgr(const std::string& params, PaneCell& style) {
  std::vector<int> p;
  std::stringstream in(params);
  std::string item;
  while (std::getline(in, item, ';')) p.push_back(item.empty() ? 0 : std::atoi(item.c_str()));
  // A bare ESC[m carries no parameter and means 0, a full reset.
  if (p.empty()) p.push_back(0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0) {
      style = PaneCell{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.fore = v - 30;
    } else if (v >= 90 && v <= 97) {
      // Bright colours take indices 8 to 15: 92 becomes 10.
      style.fore = v - 90 + 8;
    } else if (v >= 40 && v <= 47) {
      style.back = v - 40;
    } else if (v >= 100 && v <= 107) {
      style.back = v - 100 + 8;
    } else if (v == 39) {
      style.fore = -1;
    } else if (v == 49) {
      style.back = -1;
    } else if ((v == 38 || v == 48) && i + 1 < p.size()) {
      // In "48;5;4" the colour is 4 and i skips two items, so that 5 and 4 are not read as
      // attributes. A "38;2;r;g;b" skips four and keeps 1000.
      int colour = 1000;  // a direct colour: none of the indexed ones
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        colour = p[i + 2];
        i += 2;
      } else if (p[i + 1] == 2) {
        i += 4;
      }
      (v == 38 ? style.fore : style.back) = colour;
    }
  }
}

}  // namespace

// Gives the exit status, 127 if the program could not be executed, and -1 if it could not be
// started or was ended by a signal. Only standard output is collected; standard error stays that
// of the tests.
int RunCommand(const std::vector<std::string>& argv, std::string* output) {
  int pipeFds[2] = {-1, -1};
  if (output != nullptr && pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The command must not act on a tmux session the tests themselves run in, and its output must
    // be UTF-8, which the capture parser decodes.
    unsetenv("TMUX");
    setenv("LC_ALL", "C.UTF-8", 1);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (output != nullptr) dup2(pipeFds[1], 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit, since exit would run the handlers and flush the buffers copied from the test process.
    _exit(127);
  }
  if (output != nullptr) {
    // While the parent holds a write end, read never reports the end of the output and the loop
    // below would hang.
    close(pipeFds[1]);
    output->clear();
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) output->append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
  }
  int status = 0;
  // An interrupted wait would leave status at 0, which reads as success.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TmuxAvailable() {
  std::string version;
  return RunCommand({"tmux", "-V"}, &version) == 0;
}

// GoogleTest accepts only letters, digits and underscores here: "xterm-256color" becomes
// "xterm_256color".
std::string TerminalTestName(std::string term) {
  for (char& ch : term)
    if (ch == '-' || ch == '.') ch = '_';
  return term;
}

std::vector<PaneRow> ParseStyledCapture(const std::string& captured) {
  std::vector<PaneRow> rows(1);
  // Kept across line ends: a colour set in one row holds until a later sequence changes it.
  PaneCell style;
  std::size_t i = 0;
  while (i < captured.size()) {
    char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      // A sequence ends at its first byte from 0x40 to 0x7E. Those not ending in m are skipped;
      // one cut off by the end of the text ends the loop.
      std::size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
      if (end < captured.size() && captured[end] == 'm')
        ApplySgr(captured.substr(i + 2, end - i - 2), style);
      i = end + 1;
    } else {
      PaneCell cell = style;
      cell.ch = DecodeUtf8(captured, i);
      rows.back().push_back(cell);
    }
  }
  // The newline after the last row has opened one more, empty row.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// Columns beyond the row's end read as spaces, so the result has `length` characters whatever the
// row holds.
std::string RowText(const PaneRow& row, std::size_t from, std::size_t length) {
  std::string text;
  for (std::size_t k = from; k < from + length; ++k) AppendUtf8(text, k < row.size() ? row[k].ch : U' ');
  return text;
}

TmuxPane::TmuxPane(int width, int height, const std::string& shellCommand, const std::string& term) {
  socketDir_ = MakeTempDir("cltutor-tmux-");
  if (socketDir_.empty()) return;
  socket_ = socketDir_ + "/s";
  // Set inside the pane, because tmux gives a new pane a TERM of its own.
  std::string command = "TERM=" + term + "; export TERM; " + shellCommand;
  // The lone ";" arguments chain tmux commands in one call. No user configuration is read, Esc is
  // passed on without delay, a pane whose command has ended can still be captured, and no status
  // line takes a row from the height.
  int status = RunCommand({"tmux", "-S", socket_, "-f", "/dev/null", "start-server", ";",
                           "set-option", "-g", "escape-time", "0", ";",
                           "set-option", "-g", "remain-on-exit", "on", ";",
                           "set-option", "-g", "status", "off", ";",
                           "new-session", "-d", "-s", "t", "-x", std::to_string(width), "-y",
                           std::to_string(height), "sh", "-c", command});
  started_ = status == 0;
}

TmuxPane::~TmuxPane() {
  // The server goes first: its socket lies in the directory removed next.
  if (!socket_.empty()) RunCommand({"tmux", "-S", socket_, "kill-server"});
  if (!socketDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(socketDir_, ignored);
  }
}

std::vector<std::string> TmuxPane::Tmux(std::vector<std::string> args) const {
  std::vector<std::string> argv = {"tmux", "-S", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::string TmuxPane::Capture() const {
  std::string out;
  RunCommand(Tmux({"capture-pane", "-p", "-t", "t"}), &out);
  return out;
}

std::vector<PaneRow> TmuxPane::CaptureStyled() const {
  std::string out;
  // -e keeps the colour sequences and -N the trailing spaces, whose background matters too.
  RunCommand(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"}), &out);
  return ParseStyledCapture(out);
}

// Each element is a tmux key name, a text to type or an option such as "-H".
void TmuxPane::SendKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> args = {"send-keys", "-t", "t"};
  args.insert(args.end(), keys.begin(), keys.end());
  RunCommand(Tmux(args));
}

void TmuxPane::Resize(int width, int height) const {
  RunCommand(Tmux({"resize-window", "-t", "t", "-x", std::to_string(width), "-y", std::to_string(height)}));
}

void TmuxPane::RecordOutput(const std::string& path) const {
  RunCommand(Tmux({"pipe-pane", "-t", "t", "cat > '" + path + "'"}));
}

int TmuxPane::PanePid() const {
  std::string out;
  RunCommand(Tmux({"display-message", "-p", "-t", "t", "#{pane_pid}"}), &out);
  return std::atoi(out.c_str());
}

bool TmuxPane::WaitFor(const std::function<bool(const std::string&)>& done,
                       std::chrono::milliseconds timeout) const {
  return Eventually([&] { return done(Capture()); }, timeout);
}

bool TmuxPane::WaitForText(const std::string& text, std::chrono::milliseconds timeout) const {
  return WaitFor([&](const std::string& screen) { return screen.find(text) != std::string::npos; },
                 timeout);
}

// The condition is tried at least once, even with a zero timeout, and then every 50 ms.
bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

namespace {

struct ProcessInfo {
  std::string name;
  int parent = 0;
};

std::map<int, ProcessInfo> Processes() {
  std::map<int, ProcessInfo> all;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string id = entry.path().filename().string();
    if (id.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto open = stat.find('(');
    // The last parenthesis, as a name may hold one itself: "42 (a) b) S 7" gives the name "a) b"
    // and the parent 7. A process that has just ended reads as empty and is skipped.
    auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    ProcessInfo info;
    info.name = stat.substr(open + 1, close - open - 1);
    std::istringstream rest(stat.substr(close + 2));
    std::string state;
    rest >> state >> info.parent;
    all[std::stoi(id)] = info;
  }
  return all;
}

}  // namespace

// Polls, since the program may not have been executed yet. Linux cuts the names in stat to 15
// characters, so a longer `name` finds nothing.
std::optional<int> FindDescendant(int ancestor, const std::string& name,
                                  std::chrono::milliseconds timeout) {
  std::optional<int> found;
  Eventually(
      [&] {
        auto all = Processes();
        for (const auto& [pid, info] : all) {
          if (info.name != name) continue;
          // Starts at the process itself, so an ancestor that has become the program by exec is
          // found too. The count check ends the climb at a parent missing from the snapshot.
          for (int up = pid; up > 1; up = all.count(up) ? all[up].parent : 0) {
            if (up == ancestor) {
              found = pid;
              return true;
            }
          }
        }
        return false;
      },
      timeout);
  return found;
}

// User and system time together, in clock ticks; -1 once the process is gone.
long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  // Fields after the name: state, ppid, pgrp, session, tty, tpgid, flags,
  // minflt, cminflt, majflt, cmajflt, utime, stime.
  std::string field;
  for (int k = 0; k < 11; ++k) rest >> field;
  long user = 0, system = 0;
  rest >> user >> system;
  return user + system;
}

TempDir::TempDir() : path_(MakeTempDir("cltutor-term-")) {}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name));
  // A missing file differs from an empty one, so callers can wait for a file to appear.
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace cltutor::testing
