// The console of the real program: the 80x25 screen on a terminal through
// ncursesw, opened on /dev/tty so that standard error stays free.
//
// CP866 cells are drawn as their Unicode characters and PC colours as curses
// colours; keys come back as PC character and scan code. The screen is drawn
// centred in a larger terminal; a smaller one shows a request to enlarge it
// until it is resized. A termination signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) makes the next key read or pause throw ProgramStop with status
// 128 + signal and no message; SIGTSTP gives the terminal back, stops, and
// sets it up again and redraws on continuing. Ctrl-C raises SIGINT, and
// Ctrl-Z SIGTSTP when a shell with job control started the program. A
// terminal type without a description falls back to the base types of its
// family. Pauses in a row, as in an animation, keep their cadence: the
// drawing between two of them counts towards the second, so that the
// animation lasts the sum of its pauses.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/console.h"

namespace cltutor {

class TerminalConsole : public Console {
 public:
  // Takes the terminal. Throws ProgramStop with status 2 and a message when
  // there is no terminal to run on or it cannot show the screen.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Present(const ScreenImage& screen, CursorState cursor) override;
  KeyPress ReadKey() override;
  void Pause(unsigned milliseconds) override;
  std::uint64_t NowMs() override;
  bool Monochrome() const override;

  // Gives the terminal back in the modes it had before; later calls do
  // nothing. The destructor does it too.
  void Restore();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cltutor
