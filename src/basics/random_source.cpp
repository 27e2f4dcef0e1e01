/*
 * Draws from one shared Mersenne Twister, which gives the same default sequence in each run until
 * SeedRandom is called.
 */
#include "basics/random_source.h"

#include <random>

namespace cltutor {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

void SeedRandom(std::uint64_t ms) {
  std::seed_seq seq{static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(ms >> 32)};
  Generator().seed(seq);
}

int RandomBelow(int n) {
  if (n <= 0) return 0;
  const auto range = static_cast<std::uint32_t>(n);
  // Rejects the top values that would favour the low numbers.
  const std::uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % range;
  // For n = 10, limit is 4294967290, a multiple of 10, so each remainder is equally likely.
  std::uint32_t v = 0;
  do {
    v = static_cast<std::uint32_t>(Generator()());
  } while (v >= limit);
  return static_cast<int>(v % range);
}

}  // namespace cltutor
