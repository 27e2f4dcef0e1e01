#include "screen/terminal_colours.h"

namespace cltutor {

namespace {

// Curses colour of each PC colour 0 to 7.
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,
                                               COLOR_CYAN,  COLOR_RED,     COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};

}  // namespace

void TerminalColours::Start() {
  colours_ = has_colors();
  if (!colours_) return;
  start_color();
  // The way back to pair 0 after an update is then one short reset, not a
  // reset and a colour pair besides. Every cell of the screen has a pair of
  // its own, so that only the margins of a larger terminal show these.
  use_default_colors();
  sixteen_ = COLORS >= 16;
}

short TerminalColours::PairOf(short fore, short back) {
  short& pair = pairs_[static_cast<std::size_t>(fore)][static_cast<std::size_t>(back)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fore, back) == OK) pair = nextPair_++;
  return pair;
}

TerminalLook TerminalColours::LookOf(std::uint8_t attr) {
  std::optional<TerminalLook>& cached = looks_[attr];
  if (cached) return *cached;
  int fore = attr & 0x0F;
  int back = (attr >> 4) & 0x0F;
  TerminalLook look;
  if (!colours_) {
    // Light backgrounds show reversed, bright foregrounds bold.
    bool lightBack = back == 7 || back >= 9;
    bool lightFore = fore == 7 || fore >= 9;
    if (lightBack && !lightFore) look.attrs |= A_REVERSE;
    else if (fore >= 9) look.attrs |= A_BOLD;
  } else {
    auto cursesFore = kCursesColour[static_cast<std::size_t>(fore & 7)];
    auto cursesBack = kCursesColour[static_cast<std::size_t>(back & 7)];
    if (sixteen_) {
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

}  // namespace cltutor
