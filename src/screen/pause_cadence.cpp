/*
 * Chains each pause to the planned end of the one before, unless the caller is early or a whole
 * pause late.
 */
#include "screen/pause_cadence.h"

namespace cltutor {

PauseCadence::Clock::time_point PauseCadence::Plan(Clock::time_point now,
                                                    std::chrono::milliseconds length) {
  // With a planned end of 1000 and a length of 100, asking at 1030 gives 1100, but asking at 1100
  // gives 1200.
  const bool inStep = plannedEnd_ && now >= *plannedEnd_ && now - *plannedEnd_ < length;
  plannedEnd_ = (inStep ? *plannedEnd_ : now) + length;
  return *plannedEnd_;
}

}  // namespace cltutor
