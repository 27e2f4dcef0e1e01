// The console of the random-key run: keys drawn from a seeded source,
// weighted toward what a student presses most (Enter, Esc, F1, the arrows,
// letters, Cyrillic letters, digits, parentheses, dots, blanks, Backspace),
// each run of the program after a prefix of scripted keys; every pause
// answered at once on a virtual clock. At every key read a check looks at the
// program. When the budget of random keys is spent, only Esc and Enter follow,
// which must bring the program to its end; a program that reads too many of
// those, or pauses too long between two keys, throws RunawayProgram instead
// of hanging.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/scripted_console.h"

namespace cltutor::testing {

struct RunawayProgram : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RandomKeyConsole : public Console {
 public:
  // Called at every key read, with the screen as presented and the number of
  // the key about to be read (from 0).
  using KeyCheck = std::function<void(const ScreenImage& screen, std::size_t key)>;

  RandomKeyConsole(std::uint32_t seed, std::size_t randomKeys, KeyCheck check);

  // The scripted keys that come first in the next run of the program.
  void SetPrefix(std::string_view keys) { prefix_ = ScriptedConsole(keys); }
  std::size_t RandomKeysLeft() const { return randomKeys_; }

  void Present(const ScreenImage& screen, CursorState cursor) override;
  KeyPress ReadKey() override;
  void Pause(unsigned milliseconds) override;
  std::uint64_t NowMs() override { return nowMs_; }
  bool Monochrome() const override { return false; }

  std::size_t KeysRead() const { return keysRead_; }
  // The last screen presented, as UTF-8 rows.
  std::string ScreenText() const;
  std::size_t Pauses() const { return pauses_; }
  std::uint64_t PausedMs() const { return pausedMs_; }

  // Longest virtual time of pauses between two key reads that is no hang.
  static constexpr std::uint64_t kLongestPauseMs = 10 * 60 * 1000;
  static constexpr std::size_t kMostPauses = 100000;
  // Keys of the ending (Esc and Enter) after which the program must be over.
  static constexpr std::size_t kEndingKeys = 400;

 private:
  KeyPress RandomKey();

  ScriptedConsole prefix_;
  std::mt19937 random_;
  std::size_t randomKeys_;
  KeyCheck check_;
  ScreenImage screen_{};
  std::uint64_t nowMs_;
  std::uint64_t pausedSinceKey_ = 0;
  std::size_t pausesSinceKey_ = 0;
  std::uint64_t pausedMs_ = 0;
  std::size_t pauses_ = 0;
  std::size_t keysRead_ = 0;
  std::size_t endingKeys_ = 0;
};

}  // namespace cltutor::testing
