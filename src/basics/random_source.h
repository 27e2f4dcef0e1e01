// The pseudo-random source of the program: one generator, seeded from a
// clock by whoever owns the clock (the screen seeds it from its console).
#pragma once

#include <cstdint>

namespace cltutor {

// Starts the sequence afresh from a clock reading in milliseconds.
void SeedRandom(std::uint64_t ms);
// 0 to n - 1, every value equally likely (0 when n <= 0).
int RandomBelow(int n);

}  // namespace cltutor
