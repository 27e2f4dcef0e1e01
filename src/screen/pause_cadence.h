// When the terminal's pauses end. A pause that follows another with nothing
// but drawing between (a step of an animation) ends one pause after the
// planned end of the other, so that drawing and waking late do not add up
// over the steps: the animation takes the sum of its pauses. Any other pause,
// and the first after a key read, starts when it is asked for.
#pragma once

#include <chrono>
#include <optional>

namespace cltutor {

class PauseCadence {
 public:
  using Clock = std::chrono::steady_clock;

  // The end of a pause of `length` asked for at `now`.
  Clock::time_point Plan(Clock::time_point now, std::chrono::milliseconds length);
  // A key was read: the pauses that follow are a new row.
  void KeyRead() { plannedEnd_.reset(); }

 private:
  std::optional<Clock::time_point> plannedEnd_;
};

}  // namespace cltutor
