// The one seam between the program and the outside: a console presents the
// composed 80x25 screen, reads keys, pauses and tells the time. The terminal
// console serves the real program, the scripted console the tests.
#pragma once

#include <array>
#include <cstdint>

namespace cltutor {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One character cell: a CP866 byte and an attribute (background * 16 + foreground).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenImage = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

// The cursor as presented: 0-based screen column and row.
struct CursorState {
  int column = 0;
  int row = 0;
  bool visible = false;
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

// One key as a PC keyboard reports it: the character (0 for an extended key
// such as F1 or the arrows) and the scan code.
struct KeyPress {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  friend bool operator==(KeyPress, KeyPress) = default;
};

// PC scan codes of the keys the program names.
namespace scan {
inline constexpr std::uint8_t Esc = 1, Backspace = 14, Enter = 28, F1 = 59, Home = 71,
                              Up = 72, Left = 75, Right = 77, End = 79, Down = 80,
                              Ins = 82, Del = 83;
}

class Console {
 public:
  virtual ~Console() = default;
  // Shows the screen and the cursor; called before every key read, every pause and at exit.
  virtual void Present(const ScreenImage& screen, CursorState cursor) = 0;
  // Blocks until a key arrives.
  virtual KeyPress ReadKey() = 0;
  virtual void Pause(unsigned milliseconds) = 0;
  // Milliseconds of some clock; seeds the random source.
  virtual std::uint64_t NowMs() = 0;
  // True when the display shows no colours.
  virtual bool Monochrome() const = 0;
};

}  // namespace cltutor
