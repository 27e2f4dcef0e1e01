// The figures of the practice's rules, in one place: when a skill counts as
// mastered, when a level falls, how soon a mistake comes back, when a kind
// is reviewed.
#pragma once

#include <cstdint>

namespace cltutor::practice {

// No skill is taken as known with more than this chance: a misconception
// can come back, and a mistake after a long run of right answers must still
// tell (without a ceiling, forty right answers make any later mistake look
// like a slip, however often it repeats).
inline constexpr double kMostKnown = 0.99;
// A kind's level rises when every skill of the kind is known with at least
// this chance ...
inline constexpr double kMasteredChance = 0.95;
// ... after at least this many first answers at the level ...
inline constexpr std::uint16_t kMasteryAnswers = 3;
// ... on at least this many exercises of the level, the last one passed.
inline constexpr std::uint16_t kMasteryExercises = 2;
// It falls after this many failed exercises of the kind in a row.
inline constexpr std::uint8_t kFailedToFall = 2;
// A diagnosed mistake is aimed at within this many exercises.
inline constexpr std::uint32_t kAgainWithin = 3;
// A kind comes back for a review after this many exercises of other kinds,
// or after kReviewDaysPerGap days for every kReviewGapPerDay exercises of the
// gap; the gap doubles after each review passed, up to kLongestReviewGap, and
// is the first one again after a review failed.
inline constexpr std::uint32_t kFirstReviewGap = 8;
inline constexpr std::uint32_t kLongestReviewGap = 128;
inline constexpr std::int64_t kReviewGapPerDay = 4;
inline constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

}  // namespace cltutor::practice
