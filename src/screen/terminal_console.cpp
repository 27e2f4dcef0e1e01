#include "screen/terminal_console.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "basics/cp866.h"
#include "basics/program_stop.h"
#include "screen/pause_cadence.h"
#include "screen/terminal_keys.h"
#include "screen/terminal_signals.h"
#include "screen/terminal_type.h"

namespace cltutor {
namespace {

bool CodesetIsUtf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// The user's locale, or a UTF-8 one when the user's is not: ncursesw shows no
// box drawing or Cyrillic without one. False when none could be had.
bool ChooseLocale() {
  std::setlocale(LC_ALL, "");
  if (CodesetIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_ALL, name) && CodesetIsUtf8()) return true;
  return false;
}

// What stands for a CP866 character when the terminal can show no Unicode.
wchar_t AsciiStandIn(unsigned char b) {
  if (b >= 32 && b < 127) return b;
  if (b == 24) return '^';
  if (b == 25) return 'v';
  if (b == 26) return '>';
  if (b == 27) return '<';
  if ((b >= 0xB0 && b <= 0xB2) || (b >= 0xDB && b <= 0xDF)) return '#';
  if (b == 0xB3 || b == 0xBA) return '|';
  if (b == 0xC4 || b == 0xCD) return '-';
  if (b >= 0xB4 && b <= 0xDA) return '+';
  return b == 0 || b == 0xFF ? ' ' : '?';
}

// The terminal's glyph of every CP866 byte: its Unicode character where the
// locale shows it in one column, else a plain stand-in.
std::array<wchar_t, 256> MakeGlyphs(bool unicode) {
  std::array<wchar_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    wchar_t wc = static_cast<wchar_t>(kCp866ToUnicode[byte]);
    glyphs[byte] = unicode && wcwidth(wc) == 1 ? wc : AsciiStandIn(byte);
  }
  return glyphs;
}

// Curses colour of each PC colour 0 to 7.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,
                                               COLOR_CYAN,  COLOR_RED,     COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

// How one PC attribute is drawn.
struct Look {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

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
  int fd = -1;
  SCREEN* screen = nullptr;
  termios savedModes{};
  bool open = false;
  bool unicode = true;
  bool colours = false;
  bool sixteenColours = false;
  std::string resetSequence;
  std::array<wchar_t, 256> glyphs{};

  std::array<std::optional<Look>, 256> looks{};
  std::array<std::array<short, 16>, 16> pairs{};  // [fore][back] curses colours; 0 = none yet
  short nextPair = 1;

  ScreenImage image{};
  CursorState cursor{};
  std::optional<ScreenImage> drawn;  // what stdscr holds of the image
  bool showingRequest = false;
  int cursorShape = -1;

  // A key read while looking past an Esc, to be handed out next.
  std::optional<std::pair<int, wint_t>> pendingRaw;
  int emptyReads = 0;

  // Pauses in a row (an animation) keep their cadence; a key read ends the row.
  PauseCadence pauses;

  void Open();
  void Close();
  void ArmCrashRestore() { SetCrashRestore(fd, savedModes, resetSequence); }

  Look LookOf(std::uint8_t attr);
  short PairOf(short fore, short back);
  bool TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }
  void Draw();
  void DrawRequest();
  void DrawImage();
  void ApplyResize();
  void RedrawAll();
  void ServiceSignals();
  void Suspend();
  int ReadRaw(wint_t& code);
  void WaitForInput();
  std::optional<KeyPress> Translate(int status, wint_t code);
};

void TerminalConsole::State::Open() {
  unicode = ChooseLocale();
  glyphs = MakeGlyphs(unicode);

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
  for (const ExtraKey& key : kExtraKeys)
    if (key_defined(key.sequence) == 0) define_key(key.sequence, key.code);
  colours = has_colors();
  if (colours) {
    start_color();
    sixteenColours = COLORS >= 16;
  }
  resetSequence = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  // Until its screen has once been left and refreshed, ncurses flushes its
  // output at every cursor movement, dozens of writes for one screen. Leaving
  // it now, before anything is drawn, lets the first Draw take it up again,
  // and every presented screen then goes out in one write.
  endwin();
  ArmCrashRestore();
  ApplyResize();
}

void TerminalConsole::State::Close() {
  if (!open) return;
  open = false;
  ClearCrashRestore();
  endwin();
  delscreen(screen);
  screen = nullptr;
  tcsetattr(fd, TCSADRAIN, &savedModes);
  std::fclose(tty);
  tty = nullptr;
  fd = -1;
  RemoveTerminalSignals();
}

short TerminalConsole::State::PairOf(short fore, short back) {
  short& pair = pairs[static_cast<std::size_t>(fore)][static_cast<std::size_t>(back)];
  if (pair == 0 && nextPair < COLOR_PAIRS && init_pair(nextPair, fore, back) == OK) pair = nextPair++;
  return pair;
}

Look TerminalConsole::State::LookOf(std::uint8_t attr) {
  std::optional<Look>& cached = looks[attr];
  if (cached) return *cached;
  int fore = attr & 0x0F;
  int back = (attr >> 4) & 0x0F;
  Look look;
  if (!colours) {
    // Light backgrounds show reversed, bright foregrounds bold.
    bool lightBack = back == 7 || back >= 9;
    bool lightFore = fore == 7 || fore >= 9;
    if (lightBack && !lightFore) look.attrs |= A_REVERSE;
    else if (fore >= 9) look.attrs |= A_BOLD;
  } else {
    auto cursesFore = kCursesColour[static_cast<std::size_t>(fore & 7)];
    auto cursesBack = kCursesColour[static_cast<std::size_t>(back & 7)];
    if (sixteenColours) {
      if (fore >= 8) cursesFore = static_cast<short>(cursesFore + 8);
      if (back >= 8) cursesBack = static_cast<short>(cursesBack + 8);
    } else if (fore >= 8) {
      look.attrs |= A_BOLD;  // bright backgrounds keep their base colour
    }
    look.pair = PairOf(cursesFore, cursesBack);
  }
  cached = look;
  return look;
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
      Look look = LookOf(cell.attr);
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

void TerminalConsole::State::Draw() {
  if (TooSmall()) DrawRequest();
  else DrawImage();
  wnoutrefresh(stdscr);
  doupdate();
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
  endwin();
  ClearCrashRestore();
  StopProcessNow();
  // Continued: the shell may have changed the modes while we were stopped.
  def_shell_mode();
  tcgetattr(fd, &savedModes);
  reset_prog_mode();
  ArmCrashRestore();
  ApplyResize();
}

void TerminalConsole::State::ServiceSignals() {
  DrainSignalWake();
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

void TerminalConsole::State::WaitForInput() {
  std::array<pollfd, 2> fds = {pollfd{fd, POLLIN, 0}, pollfd{SignalWakeFd(), POLLIN, 0}};
  int ready = poll(fds.data(), fds.size(), -1);
  if (ready < 0) return;  // a signal: the caller services it
  bool gone = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  if (!gone && (fds[0].revents & POLLIN) != 0) {
    // Bytes waiting are no hang-up, even those curses makes no key of (a
    // lone byte that is no character here): its reads drop them. Readable
    // with nothing waiting, again and again, is the end of the input.
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0) gone = true;
    else if (waiting > 0) emptyReads = 0;
    else gone = ++emptyReads > 100;
  }
  if (gone) throw ProgramStop("", 128 + SIGHUP);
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
  DrainSignalWake();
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
    int status = s.ReadRaw(code);
    if (status == ERR) {
      s.WaitForInput();
      continue;
    }
    s.emptyReads = 0;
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
    ppoll(&wake, s.open ? 1 : 0, &wait, nullptr);
  }
}

// The time of day, which seeds the random source: each run draws other numbers.
std::uint64_t TerminalConsole::NowMs() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool TerminalConsole::Monochrome() const { return !state_->colours; }

}  // namespace cltutor
