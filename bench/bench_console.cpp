/*
 * Feeds keys from one growing list and tallies screens and pauses. Reading only moves an index, so
 * the whole list stays available for a replay.
 */
#include "bench_console.h"

#include <utility>

#include "screen/scripted_console.h"

namespace cltutor::bench {

// Counting compares with the previous screen, so it also turns keeping on.
BenchConsole::BenchConsole(std::string_view keys, bool countCells)
    : countCells_(countCells), keepScreen_(countCells) {
  Append(keys);
}

BenchConsole::BenchConsole(std::string_view keys, Responder responder)
    : responder_(std::move(responder)), keepScreen_(true) {
  Append(keys);
}

// The scripted console parses the script; its keys are taken out of it.
void BenchConsole::Append(std::string_view keys) {
  ScriptedConsole source(keys);
  keys_.reserve(keys_.size() + source.KeysLeft());
  while (source.KeysLeft() > 0) keys_.push_back(source.ReadKey());
}

void BenchConsole::Present(const ScreenImage& screen, CursorState cursor) {
  if (countCells_) {
    // Must run before shown_ is overwritten below; the first screen counts in full, whatever
    // shown_ holds.
    for (std::size_t r = 0; r < screen.size(); ++r)
      for (std::size_t c = 0; c < screen[r].size(); ++c)
        if (presents_ == 0 || screen[r][c] != shown_[r][c]) ++changedCells_;
  }
  if (keepScreen_) {
    shown_ = screen;
    cursor_ = cursor;
  }
  ++presents_;
}

KeyPress BenchConsole::ReadKey() {
  // An empty reply adds no keys, so the next check throws.
  if (next_ == keys_.size() && responder_) Append(responder_(*this));
  if (next_ == keys_.size()) throw KeyScriptExhausted();
  return keys_[next_++];
}

void BenchConsole::Pause(unsigned milliseconds) {
  // After pauses of 200 and 300, nowMs_ is 1500 and pauseMs_ 500.
  nowMs_ += milliseconds;
  pauseMs_ += milliseconds;
  ++pauses_;
}

}  // namespace cltutor::bench
