#include "screen/terminal_console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "basics/program_stop.h"
#include "screen/pause_cadence.h"
#include "screen/terminal_colours.h"
#include "screen/terminal_glyphs.h"
#include "screen/terminal_keys.h"
#include "screen/terminal_signals.h"
#include "screen/terminal_type.h"

namespace cltutor {
namespace {

std::string ProgramName() { return program_invocation_short_name; }

[[noreturn]] void NoTerminal(const std::string& why) {
  throw ProgramStop(ProgramName() + ": " + why, 2);
}

// Escape sequences that terminals send for the keys the program reads, for
// terminal descriptions that lack them (tmux sends ESC[1~ for Home whatever
// TERM says, rxvt ESC[7~, ...).
struct ExtraKey {
  const char* sequence;
  int code;
};
constexpr std::array kExtraKeys = {
    ExtraKey{"\033[1~", KEY_HOME}, ExtraKey{"\033[7~", KEY_HOME}, ExtraKey{"\033[H", KEY_HOME},
    ExtraKey{"\033OH", KEY_HOME},  ExtraKey{"\033[4~", KEY_END},  ExtraKey{"\033[8~", KEY_END},
    ExtraKey{"\033[F", KEY_END},   ExtraKey{"\033OF", KEY_END},   ExtraKey{"\033[2~", KEY_IC},
    ExtraKey{"\033[3~", KEY_DC},   ExtraKey{"\033[A", KEY_UP},    ExtraKey{"\033OA", KEY_UP},
    ExtraKey{"\033[B", KEY_DOWN},  ExtraKey{"\033OB", KEY_DOWN},  ExtraKey{"\033[C", KEY_RIGHT},
    ExtraKey{"\033OC", KEY_RIGHT}, ExtraKey{"\033[D", KEY_LEFT},  ExtraKey{"\033OD", KEY_LEFT},
    ExtraKey{"\033OP", KEY_F(1)},  ExtraKey{"\033[11~", KEY_F(1)}, ExtraKey{"\033[[A", KEY_F(1)},
    ExtraKey{"\033[5~", KEY_PPAGE}, ExtraKey{"\033[6~", KEY_NPAGE}, ExtraKey{"\033OM", KEY_ENTER},
};

// Ctrl-C and Ctrl-Z, the terminal's interrupt and suspend keys, raise SIGINT
// and SIGTSTP as in other full-screen programs; every other control key stays
// a key. Without job control no one could continue a stopped program, so the
// suspend key stays a key then.
void LetSignalKeysThrough(int fd, bool suspend) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  if (!suspend) modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  if (tcsetattr(fd, TCSANOW, &modes) == 0) def_prog_mode();
}

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  // (char*)-1 is curses' mark for a capability that is not a string.
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
  return value;
}

// Splits `text` into lines of at most `width` columns at blanks.
std::vector<std::wstring> WrapWords(std::wstring_view text, int width) {
  std::vector<std::wstring> lines;
  std::wstring line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(L' ', at);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring word(text.substr(at, end - at));
    at = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += L' ';
    line += word;
    while (static_cast<int>(line.size()) > width && width > 0) {
      lines.push_back(line.substr(0, static_cast<std::size_t>(width)));
      line.erase(0, static_cast<std::size_t>(width));
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The columns [first, last) of a row that differ from what was drawn; the
// whole row when nothing is drawn yet, an empty span when nothing changed.
std::pair<int, int> ChangedSpan(const std::array<Cell, kScreenColumns>& now,
                                const std::array<Cell, kScreenColumns>* before) {
  int first = 0, last = kScreenColumns;
  if (before == nullptr) return {first, last};
  auto same = [&](int c) {
    const auto k = static_cast<std::size_t>(c);
    return now[k] == (*before)[k];
  };
  while (first < last && same(first)) ++first;
  while (last > first && same(last - 1)) --last;
  return {first, last};
}

}  // namespace

struct TerminalConsole::State {
  FILE* tty = nullptr;
  int fd = -1;     // curses' descriptor, pointed at /dev/null when output is cut off
  int ttyFd = -1;  // the terminal itself, for its modes and the last reset
  SCREEN* screen = nullptr;
  termios savedModes{};
  bool open = false;
  bool unicode = true;
  std::string resetSequence;
  std::array<wchar_t, 256> glyphs{};
  TerminalColours colours;

  ScreenImage image{};
  CursorState cursor{};
  std::optional<ScreenImage> drawn;  // what stdscr holds of the image
  bool showingRequest = false;
  int cursorShape = -1;

  // A key read while looking past an Esc, to be handed out next.
  std::optional<std::pair<int, wint_t>> pendingRaw;
  // The last read that poll allowed made no key: the next one first asks how
  // many bytes wait, to tell bytes curses drops from the end of the input.
  bool lastReadEmpty = false;
  int emptyReads = 0;

  // Pauses in a row (an animation) keep their cadence; a key read ends the row.
  PauseCadence pauses;

  void Open();
  void Close();
  void ArmCrashRestore() { SetCrashRestore(ttyFd, savedModes, resetSequence); }
  void LeaveFullScreen();

  bool TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }
  void Draw();
  void DrawRequest();
  void DrawImage();
  void ApplyResize();
  void RedrawAll();
  void ServiceSignals();
  void Suspend();
  int ReadRaw(wint_t& code);
  int ReadReady(wint_t& code);
  bool WaitForInput();
  std::optional<KeyPress> Translate(int status, wint_t code);
};

void TerminalConsole::State::Open() {
  unicode = ChooseTerminalLocale();
  glyphs = TerminalGlyphs(unicode);

  tty = std::fopen("/dev/tty", "r+e");
  if (tty == nullptr)
    NoTerminal(std::string("no terminal to run on (/dev/tty: ") + std::strerror(errno) + ")");
  fd = fileno(tty);
  if (tcgetattr(fd, &savedModes) != 0) {
    std::fclose(tty);
    NoTerminal("no terminal to run on (/dev/tty is not a terminal)");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    std::fclose(tty);
    NoTerminal("the terminal type is unknown (TERM is not set)");
  }

  const std::optional<std::string> type = UsableTerminalType(term, fd);
  if (!type) {
    std::fclose(tty);
    NoTerminal(std::string("the terminal type \"") + term + "\" is unknown");
  }

  // Our handlers first: curses leaves alone the signals that already have one.
  InstallTerminalSignals();
  screen = newterm(type->c_str(), tty, tty);
  if (screen == nullptr) {
    RemoveTerminalSignals();
    std::fclose(tty);
    NoTerminal(std::string("the terminal \"") + term + "\" cannot be started");
  }
  set_term(screen);
  ttyFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  GuardTerminalOutput(fd);
  open = true;
  if (Capability("cup").empty()) {
    Close();
    NoTerminal(std::string("the terminal \"") + term + "\" cannot place the cursor");
  }
  raw();
  LetSignalKeysThrough(fd, StartedUnderJobControl());
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(25);
  // No look at the input in the middle of an update: the key read waits in
  // poll, and a zero-time poll for typed-ahead keys at every update would
  // cost more than the update it might cut short.
  typeahead(-1);
  for (const ExtraKey& key : kExtraKeys)
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
  colours.Start();
  resetSequence = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  // Until its screen has once been left and refreshed, ncurses flushes its
  // output at every cursor movement, dozens of writes for one screen. Leaving
  // it now, before anything is drawn, lets the first Draw take it up again,
  // and every presented screen then goes out in one write.
  BeginTerminalOutput();
  endwin();
  EndTerminalOutput();
  ArmCrashRestore();
  ApplyResize();
}

// Leaves the full screen mode. On the way out after a termination signal a
// terminal that takes no output within a moment (no one reads it) is not
// waited for: curses' output goes to /dev/null, and the reset is offered to
// the terminal once, without waiting.
void TerminalConsole::State::LeaveFullScreen() {
  if (TerminationSignal() != 0 && !TerminalOutputCutOff()) {
    pollfd out{ttyFd, POLLOUT, 0};
    if (poll(&out, 1, 200) != 1 || (out.revents & POLLOUT) == 0) CutOffTerminalOutput();
  }
  BeginTerminalOutput();
  endwin();
  EndTerminalOutput();
  if (!TerminalOutputCutOff() || ttyFd < 0) return;
  const int flags = fcntl(ttyFd, F_GETFL);
  if (flags >= 0 && fcntl(ttyFd, F_SETFL, flags | O_NONBLOCK) == 0) {
    [[maybe_unused]] ssize_t ignored = write(ttyFd, resetSequence.data(), resetSequence.size());
    fcntl(ttyFd, F_SETFL, flags);
  }
}

void TerminalConsole::State::Close() {
  if (!open) return;
  open = false;
  ClearCrashRestore();
  LeaveFullScreen();
  delscreen(screen);
  screen = nullptr;
  tcsetattr(ttyFd, TerminalOutputCutOff() ? TCSANOW : TCSADRAIN, &savedModes);
  GuardTerminalOutput(-1);
  std::fclose(tty);
  tty = nullptr;
  fd = -1;
  if (ttyFd >= 0) ::close(ttyFd);
  ttyFd = -1;
  RemoveTerminalSignals();
}

void TerminalConsole::State::DrawRequest() {
  werase(stdscr);
  std::wstring text = L"Please enlarge the terminal to at least 80x25 (it is now " +
                      std::to_wstring(COLS) + L"x" + std::to_wstring(LINES) + L"). Ctrl-C ends the program.";
  std::vector<std::wstring> lines = WrapWords(text, COLS);
  if (unicode) {
    lines.emplace_back();
    for (auto& line : WrapWords(L"Увеличьте окно терминала хотя бы до 80x25. Ctrl-C завершает программу.", COLS))
      lines.push_back(line);
  }
  int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvwaddnwstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(),
                std::min(static_cast<int>(lines[i].size()), COLS - left));
  }
  if (cursorShape != 0) cursorShape = curs_set(0) == ERR ? -1 : 0;
  wmove(stdscr, LINES - 1, 0);
  showingRequest = true;
  drawn.reset();
}

void TerminalConsole::State::DrawImage() {
  if (showingRequest) {
    werase(stdscr);
    showingRequest = false;
  }
  int left = (COLS - kScreenColumns) / 2;
  int top = (LINES - kScreenRows) / 2;
  std::array<cchar_t, kScreenColumns> row{};
  // Only the cells that changed are handed to curses: building a wide cell
  // costs more than comparing one.
  for (std::size_t r = 0; r < kScreenRows; ++r) {
    const auto [first, last] = ChangedSpan(image[r], drawn ? &(*drawn)[r] : nullptr);
    if (first == last) continue;
    for (int c = first; c < last; ++c) {
      const Cell& cell = image[r][static_cast<std::size_t>(c)];
      const TerminalLook look = colours.LookOf(cell.attr);
      std::array<wchar_t, 2> text = {glyphs[cell.ch], L'\0'};
      setcchar(&row[static_cast<std::size_t>(c)], text.data(), look.attrs, look.pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, top + static_cast<int>(r), left + first,
                   &row[static_cast<std::size_t>(first)], last - first);
  }
  drawn = image;
  int shape = cursor.visible ? 1 : 0;
  if (shape != cursorShape) cursorShape = curs_set(shape) == ERR ? -1 : shape;
  if (cursor.visible)
    wmove(stdscr, top + std::clamp(cursor.row, 0, kScreenRows - 1),
          left + std::clamp(cursor.column, 0, kScreenColumns - 1));
  else
    wmove(stdscr, top + kScreenRows - 1, left + kScreenColumns - 1);
}

// Nothing is drawn once a termination signal came: the program is on its way
// out, and the terminal may be one that no longer takes output.
void TerminalConsole::State::Draw() {
  if (BeginTerminalOutput()) {
    if (TooSmall()) DrawRequest();
    else DrawImage();
    wnoutrefresh(stdscr);
    doupdate();
  }
  EndTerminalOutput();
}

void TerminalConsole::State::RedrawAll() {
  drawn.reset();
  werase(stdscr);
  clearok(curscr, TRUE);
}

void TerminalConsole::State::ApplyResize() {
  bool wasTooSmall = TooSmall();
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // Keys typed while the screen could not be seen are not acted on.
  if (wasTooSmall && !TooSmall()) {
    flushinp();
    pendingRaw.reset();
  }
  RedrawAll();
}

void TerminalConsole::State::Suspend() {
  BeginTerminalOutput();
  endwin();
  EndTerminalOutput();
  ClearCrashRestore();
  StopProcessNow();
  // Continued: the shell may have changed the modes while we were stopped.
  def_shell_mode();
  tcgetattr(fd, &savedModes);
  reset_prog_mode();
  ArmCrashRestore();
  ApplyResize();
}

// Acts on the flags the handlers set; the self-pipe that woke a wait is
// drained where the wait saw it readable.
void TerminalConsole::State::ServiceSignals() {
  if (int sig = TerminationSignal()) throw ProgramStop("", 128 + sig);
  bool redraw = false;
  if (TakeStopRequest()) {
    Suspend();
    TakeContinueNotice();
    redraw = true;
  }
  if (TakeContinueNotice()) {
    RedrawAll();
    redraw = true;
  }
  if (TakeResizeRequest()) {
    ApplyResize();
    redraw = true;
  }
  if (redraw) Draw();
}

// The next code when one is already at hand: handed back before, or in curses'
// buffer or the terminal's at this moment (a zero-time look, made only while
// looking past an Esc).
int TerminalConsole::State::ReadRaw(wint_t& code) {
  if (pendingRaw) {
    auto [status, value] = *pendingRaw;
    pendingRaw.reset();
    code = value;
    return status;
  }
  wtimeout(stdscr, 0);
  return wget_wch(stdscr, &code);
}

// The next code once poll reports the terminal readable; ERR when a signal
// came first or the bytes read made no key.
int TerminalConsole::State::ReadReady(wint_t& code) {
  if (pendingRaw) return ReadRaw(code);
  if (lastReadEmpty) {
    // Bytes curses read and gave back, when they made no character, wait in
    // its own buffer, where poll does not see them: after such a read they
    // are looked at first.
    const int status = ReadRaw(code);
    if (status != ERR) {
      lastReadEmpty = false;
      emptyReads = 0;
      return status;
    }
  }
  if (!WaitForInput()) return ERR;
  if (lastReadEmpty) {
    // Bytes waiting are no hang-up, even those curses makes no key of (a lone
    // byte that is no character here): its reads drop them. Readable with
    // nothing waiting, again and again, is the end of the input.
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0 || (waiting == 0 && ++emptyReads > 100))
      throw ProgramStop("", 128 + SIGHUP);
    if (waiting > 0) emptyReads = 0;
  }
  // Without waiting: curses looks once more (a zero-time poll) before it
  // reads, but a lone byte that begins a character is then dropped alone.
  // Waiting, or a blocking read, would let it take the bytes that follow,
  // keys among them, for as long as they keep coming.
  wtimeout(stdscr, 0);
  const int status = wget_wch(stdscr, &code);
  lastReadEmpty = status == ERR;
  if (!lastReadEmpty) emptyReads = 0;
  return status;
}

// Waits until the terminal or the signals' self-pipe is readable: true for
// the terminal, false when a signal is to be serviced first.
bool TerminalConsole::State::WaitForInput() {
  std::array<pollfd, 2> fds = {pollfd{fd, POLLIN, 0}, pollfd{SignalWakeFd(), POLLIN, 0}};
  if (poll(fds.data(), fds.size(), -1) < 0) return false;  // a signal: the caller services it
  if ((fds[1].revents & POLLIN) != 0) {
    DrainSignalWake();
    return false;
  }
  if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw ProgramStop("", 128 + SIGHUP);
  return (fds[0].revents & POLLIN) != 0;
}

std::optional<KeyPress> TerminalConsole::State::Translate(int status, wint_t code) {
  if (status == KEY_CODE_YES) return KeyFromCursesCode(static_cast<int>(code));
  if (code != 27) return KeyFromCharacter(static_cast<char32_t>(code));
  // Esc. Whatever follows at once decides: nothing, another Esc or a known
  // key leave it a lone Esc; a plain character means Alt with a key or a
  // sequence the terminal description lacks, which is dropped whole.
  wint_t next = 0;
  int nextStatus = ReadRaw(next);
  if (nextStatus == ERR) return KeyPress{27, scan::Esc};
  if (nextStatus == KEY_CODE_YES || next == 27) {
    pendingRaw = std::pair{nextStatus, next};
    return KeyPress{27, scan::Esc};
  }
  if (next == '[' || next == 'O') {
    bool csi = next == '[';
    while (ReadRaw(next) == OK) {
      if (!csi || (next >= 0x40 && next <= 0x7E)) break;
    }
  }
  return std::nullopt;
}

TerminalConsole::TerminalConsole() : state_(std::make_unique<State>()) { state_->Open(); }

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Restore() { state_->Close(); }

void TerminalConsole::Present(const ScreenImage& screen, CursorState cursor) {
  State& s = *state_;
  if (!s.open) return;
  s.image = screen;
  s.cursor = cursor;
  if (TakeResizeRequest()) s.ApplyResize();
  if (TakeContinueNotice()) s.RedrawAll();
  s.Draw();
}

KeyPress TerminalConsole::ReadKey() {
  State& s = *state_;
  if (!s.open) throw ProgramStop("", 1);
  s.pauses.KeyRead();
  for (;;) {
    s.ServiceSignals();
    wint_t code = 0;
    const int status = s.ReadReady(code);
    if (status == ERR) continue;
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      s.ApplyResize();
      s.Draw();
      continue;
    }
    std::optional<KeyPress> key = s.Translate(status, code);
    if (key && !s.TooSmall()) return *key;
  }
}

// Pauses in a row keep their cadence (PauseCadence).
void TerminalConsole::Pause(unsigned milliseconds) {
  State& s = *state_;
  using Clock = PauseCadence::Clock;
  const auto deadline = s.pauses.Plan(Clock::now(), std::chrono::milliseconds(milliseconds));
  for (;;) {
    if (s.open) s.ServiceSignals();
    const auto left =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const timespec wait{static_cast<time_t>(left / 1000000000), static_cast<long>(left % 1000000000)};
    pollfd wake{SignalWakeFd(), POLLIN, 0};
    if (ppoll(&wake, s.open ? 1 : 0, &wait, nullptr) > 0 && (wake.revents & POLLIN) != 0) DrainSignalWake();
  }
}

// The time of day, which seeds the random source: each run draws other numbers.
std::uint64_t TerminalConsole::NowMs() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool TerminalConsole::Monochrome() const { return !state_->colours.Available(); }

}  // namespace cltutor
