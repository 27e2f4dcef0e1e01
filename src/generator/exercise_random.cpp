/*
 * Turns a 64-bit seed into a repeatable stream of numbers and makes new seeds from names and
 * counters. SplitMix64 fills the generator's four state words, and Below folds the high half of
 * each Next value into a range. Changing a constant, a shift or the order of the state updates
 * changes every exercise drawn from a given seed.
 */
#include "generator/exercise_random.h"

namespace cltutor {

namespace {

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t SplitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

ExerciseRandom::ExerciseRandom(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t ExerciseRandom::Next() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint32_t ExerciseRandom::Below(std::uint32_t n) {
  if (n == 0) return 0;
  // The largest multiple of n that 32 bits hold: values above it would make
  // the low residues likelier, so they are drawn again.
  const std::uint64_t range = std::uint64_t{1} << 32;
  // For n = 10 the remainder is 6, so the six values from 4294967290 up are redrawn.
  const std::uint64_t limit = range - range % n;
  for (;;) {
    const std::uint64_t value = Next() >> 32;
    if (value < limit) return static_cast<std::uint32_t>(value % n);
  }
}

std::uint32_t ExerciseRandom::Between(std::uint32_t lo, std::uint32_t hi) {
  return hi < lo ? lo : lo + Below(hi - lo + 1);
}

std::uint64_t StudentSeed(std::string_view name, std::uint64_t counter) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : name) {
    // Without the cast, bytes above 127 would sign-extend where char is signed and change the
    // hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  return DerivedSeed(hash, counter);
}

std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t number) {
  std::uint64_t state = seed ^ RotateLeft(number, 32);
  SplitMix64(state);
  // Without this second use of the number, two pairs with the same XOR above would give the same
  // seed.
  state ^= number;
  return SplitMix64(state);
}

}  // namespace cltutor
