// The terminal's pauses on a clock of the test's own: the steps of an
// animation keep their cadence, and a key read starts a new row of pauses.
#include "screen/pause_cadence.h"

#include <gtest/gtest.h>

#include <chrono>

namespace cltutor {
namespace {

using std::chrono::milliseconds;
using Time = PauseCadence::Clock::time_point;

constexpr Time kStart = Time{} + std::chrono::hours(1);

TEST(PauseCadence, PausesWithDrawingBetweenLastTheSumOfTheirLengths) {
  for (const milliseconds drawing : {milliseconds(0), milliseconds(3), milliseconds(49)}) {
    PauseCadence cadence;
    Time now = kStart;
    Time end{};
    for (int step = 0; step < 20; ++step) {
      end = cadence.Plan(now, milliseconds(50));
      now = end + drawing;  // woken at the end, then the next step drawn
    }
    EXPECT_EQ(end, kStart + 20 * milliseconds(50)) << drawing.count() << " ms of drawing";
  }
}

TEST(PauseCadence, APauseLongAfterTheLastStartsWhenAsked) {
  PauseCadence cadence;
  const Time first = cadence.Plan(kStart, milliseconds(50));
  const Time later = first + milliseconds(50);
  EXPECT_EQ(cadence.Plan(later, milliseconds(50)), later + milliseconds(50));
}

TEST(PauseCadence, APauseJustAfterAKeyReadLastsItsFullLength) {
  PauseCadence cadence;
  const Time first = cadence.Plan(kStart, milliseconds(100));
  cadence.KeyRead();
  const Time afterKey = first + milliseconds(5);
  EXPECT_EQ(cadence.Plan(afterKey, milliseconds(100)), afterKey + milliseconds(100));
}

}  // namespace
}  // namespace cltutor
