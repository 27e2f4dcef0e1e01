// The console of the tests: keys come from a script, every pause is answered
// at once on a virtual clock, and every presented screen is kept for
// assertions. When the script runs out, ReadKey throws KeyScriptExhausted, so
// a test fails instead of hanging.
//
// Key scripts are UTF-8 text; a character stands for its key (Cyrillic
// letters become their CP866 codes) and names in braces for the others:
// {F1} {Up} {Down} {Left} {Right} {Home} {End} {Ins} {Del} {Esc} {Enter}
// {Bksp} {Tab} {Ctrl-A} ... {Ctrl-Z} (names in any case); "{{" is the character
// "{". Named keys carry their PC scan codes (Esc 27/1, Enter 13/28, Bksp 8/14,
// Tab 9/15, F1 and the cursor block 0/code); {Ctrl-A} ... {Ctrl-Z} give the
// characters 1 to 26 with scan code 0. An ordinary character carries the scan
// code of its key on a US or ЙЦУКЕН keyboard (0 when it has none), never the
// code of a named key. A literal CR or LF is Enter, ESC, BS and TAB their keys.
// An unknown name or a character outside CP866 throws std::invalid_argument.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

namespace cltutor {

struct KeyScriptExhausted : std::runtime_error {
  KeyScriptExhausted() : std::runtime_error("the key script ran out: the program waited for another key") {}
};

// A screen as presented, with the virtual time it was presented at.
struct PresentedFrame {
  ScreenImage screen{};
  CursorState cursor{};
  std::uint64_t timeMs = 0;
};

class ScriptedConsole : public Console {
 public:
  // `startMs` starts the virtual clock, and so seeds the random source.
  explicit ScriptedConsole(std::string_view keys = "", std::uint64_t startMs = 1000);

  void AddKeys(std::string_view keys);  // appends to the script
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

  void Present(const ScreenImage& screen, CursorState cursor) override;
  KeyPress ReadKey() override;
  void Pause(unsigned milliseconds) override;
  std::uint64_t NowMs() override { return nowMs_; }
  bool Monochrome() const override { return monochrome_; }

  // The last presented screen.
  const ScreenImage& Screen() const { return last_.screen; }
  CursorState Cursor() const { return last_.cursor; }
  // Presented characters as UTF-8, `length` cells from 0-based column, row.
  std::string Text(int column, int row, int length) const;
  std::string RowText(int row) const { return Text(0, row, kScreenColumns); }
  std::uint8_t Attr(int column, int row) const { return last_.screen[row][column].attr; }
  std::uint8_t Char(int column, int row) const { return last_.screen[row][column].ch; }

  // The screen the student saw when key number k (from 0) was read.
  const PresentedFrame& AtKey(std::size_t k) const { return keyFrames_.at(k); }
  const std::vector<PresentedFrame>& KeyFrames() const { return keyFrames_; }
  // Every pause in order, and the screen presented just before each.
  const std::vector<unsigned>& Pauses() const { return pauses_; }
  const std::vector<PresentedFrame>& PauseFrames() const { return pauseFrames_; }
  std::uint64_t TotalPauseMs() const { return totalPauseMs_; }
  std::size_t KeysRead() const { return keyFrames_.size(); }
  std::size_t KeysLeft() const { return keys_.size(); }

 private:
  std::deque<KeyPress> keys_;
  PresentedFrame last_;
  std::vector<PresentedFrame> keyFrames_;
  std::vector<PresentedFrame> pauseFrames_;
  std::vector<unsigned> pauses_;
  std::uint64_t nowMs_;
  std::uint64_t totalPauseMs_ = 0;
  bool monochrome_ = false;
};

// The text of one frame, as UTF-8, `length` cells from column, row.
std::string FrameText(const ScreenImage& screen, int column, int row, int length);

}  // namespace cltutor
