// Drives a built program in a tmux pane of a private tmux server: starts it,
// types keys, resizes the window and reads the pane back, with colours when
// asked. Every wait polls the pane until a condition holds or a bounded time
// has passed; nothing relies on a fixed sleep.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cltutor::testing {

// Runs argv[0] (looked up in PATH) with the arguments; returns the exit status
// (-1 when it could not run) and, when `output` is given, what it printed on
// standard output.
int RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr);

bool TmuxAvailable();

// A terminal type as a test name: gtest names take no "-".
std::string TerminalTestName(std::string term);

// One cell of a captured pane.
struct PaneCell {
  char32_t ch = U' ';
  int fore = -1;  // -1 the terminal's default, 0-15 the ANSI colours, 16-255 indexed
  int back = -1;
  bool bold = false;
  bool reverse = false;
};
using PaneRow = std::vector<PaneCell>;

// Reads the rows of `capture-pane -e` output: characters and their colours.
std::vector<PaneRow> ParseStyledCapture(const std::string& captured);
// The characters of a row as UTF-8, from column `from`, `length` cells.
std::string RowText(const PaneRow& row, std::size_t from, std::size_t length);

class TmuxPane {
 public:
  // Starts a tmux server of its own with one window of the given size whose
  // pane runs `shellCommand` (through sh) with TERM set to `term`; Esc goes
  // through at once and the pane stays when the command ends. tmux 3.3 may
  // lose the last output of a pane whose command has ended: a command whose
  // last words are to be read should end alive, e.g. with `exec sleep 600`
  // (the server and all in it end with this object).
  TmuxPane(int width, int height, const std::string& shellCommand,
           const std::string& term = "xterm-256color");
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool Started() const { return started_; }
  std::string Capture() const;  // plain text, one line per row
  std::vector<PaneRow> CaptureStyled() const;
  // Keys in tmux's names (F1, Up, BSpace, Escape, ...) or literal text.
  void SendKeys(const std::vector<std::string>& keys) const;
  void Resize(int width, int height) const;
  // Copies everything the pane's program writes from now on, escape
  // sequences included, into the file `path`.
  void RecordOutput(const std::string& path) const;
  int PanePid() const;

  // Polls the pane until `done` holds for its plain text; false on timeout.
  bool WaitFor(const std::function<bool(const std::string&)>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;

 private:
  std::vector<std::string> Tmux(std::vector<std::string> args) const;
  std::string socketDir_;
  std::string socket_;
  bool started_ = false;
};

// The process named `name` that is `ancestor` or runs below it, once it is there;
// none after the timeout.
std::optional<int> FindDescendant(int ancestor, const std::string& name,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(15));
// User plus system CPU time of a process, in clock ticks.
long CpuTicks(int pid);

// Polls until `done` holds; false on timeout.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(15));

// A fresh directory, removed with its files at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::optional<std::string> Read(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace cltutor::testing
