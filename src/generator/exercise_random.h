// The generator's own pseudo-random numbers: xoshiro256** seeded through
// splitmix64, and integer draws made from them by rejection, so that one seed
// gives the same exercises on every machine and with every compiler (the
// standard library's distributions differ between implementations).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cltutor {

class ExerciseRandom {
 public:
  explicit ExerciseRandom(std::uint64_t seed);
  std::uint64_t Next();
  // 0 to n - 1, every value equally likely; 0 when n is 0.
  std::uint32_t Below(std::uint32_t n);
  // lo to hi, both included (lo when hi < lo).
  std::uint32_t Between(std::uint32_t lo, std::uint32_t hi);
  // True `percent` times in a hundred.
  bool Chance(std::uint32_t percent) { return Below(100) < percent; }

 private:
  std::array<std::uint64_t, 4> state_{};
};

// One step of splitmix64: the state advances and the mixed value is returned.
std::uint64_t SplitMix64(std::uint64_t& state);
// The seed of a student's exercise: the name's bytes (FNV-1a) and the
// counter, mixed so that neighbouring counters give unrelated seeds.
std::uint64_t StudentSeed(std::string_view name, std::uint64_t counter);
// A seed derived from another one and a number: the seed of the number-th
// draw, the number-th exercise of a file, and so on.
std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t number);

}  // namespace cltutor
