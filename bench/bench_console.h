// A lean console for the benchmarks: keys from a key script (the scripted
// console's language), every pause answered at once on a virtual clock and
// added up, and, when asked, the number of cells each presented screen
// changed. It keeps no frames, so that it adds little to what it measures.
//
// A console made with a responder asks it for more keys whenever the script
// runs out, showing it the screen; the keys it read can then be replayed by a
// console made from them, which keeps no screen at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"

namespace cltutor::bench {

class BenchConsole;
// More keys for the screen shown; an empty script ends the run.
using Responder = std::function<std::string(const BenchConsole&)>;

class BenchConsole : public Console {
 public:
  explicit BenchConsole(std::string_view keys, bool countCells = false);
  BenchConsole(std::string_view keys, Responder responder);
  explicit BenchConsole(std::vector<KeyPress> keys) : keys_(std::move(keys)) {}

  void Present(const ScreenImage& screen, CursorState cursor) override;
  // Throws KeyScriptExhausted when the script has run out.
  KeyPress ReadKey() override;
  void Pause(unsigned milliseconds) override;
  std::uint64_t NowMs() override { return nowMs_; }
  bool Monochrome() const override { return false; }

  std::size_t KeysRead() const { return next_; }
  std::size_t KeysLeft() const { return keys_.size() - next_; }
  // Every key of the script, those a responder gave included.
  const std::vector<KeyPress>& Keys() const { return keys_; }
  std::uint64_t PauseMs() const { return pauseMs_; }
  std::size_t Pauses() const { return pauses_; }
  std::size_t Presents() const { return presents_; }
  // Cells that differ from the screen presented before; every cell of the
  // first screen counts, as the terminal starts with none of them.
  std::uint64_t ChangedCells() const { return changedCells_; }
  // The last screen presented (kept when cells are counted or a responder is set).
  const ScreenImage& Screen() const { return shown_; }
  CursorState Cursor() const { return cursor_; }

 private:
  void Append(std::string_view keys);

  std::vector<KeyPress> keys_;
  std::size_t next_ = 0;
  Responder responder_;
  ScreenImage shown_{};
  CursorState cursor_{};
  bool countCells_ = false;
  bool keepScreen_ = false;
  std::size_t presents_ = 0;
  std::uint64_t changedCells_ = 0;
  std::uint64_t nowMs_ = 1000;
  std::uint64_t pauseMs_ = 0;
  std::size_t pauses_ = 0;
};

}  // namespace cltutor::bench
