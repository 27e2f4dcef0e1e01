// The terminal console's colours: PC attributes (background x 16 +
// foreground) drawn as curses colour pairs, allocated as first used; on a
// terminal without colours, light backgrounds reversed and bright
// foregrounds bold.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace cltutor {

// How one PC attribute is drawn.
struct TerminalLook {
  attr_t attrs = A_NORMAL;
  short pair = 0;
};

class TerminalColours {
 public:
  // Starts curses' colours where the terminal has them (once curses is up);
  // colour pair 0, which curses goes back to after every update, is the
  // terminal's own colours.
  void Start();
  bool Available() const { return colours_; }
  TerminalLook LookOf(std::uint8_t attr);

 private:
  short PairOf(short fore, short back);

  bool colours_ = false;
  bool sixteen_ = false;
  std::array<std::optional<TerminalLook>, 256> looks_{};
  std::array<std::array<short, 16>, 16> pairs_{};  // [fore][back] curses colours; 0 = none yet
  short nextPair_ = 1;
};

}  // namespace cltutor
