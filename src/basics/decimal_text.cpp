/*
 * Turns longs into decimal text and back, clamping on overflow instead of wrapping.
 */
#include "basics/decimal_text.h"

#include <limits>

namespace cltutor {

std::string DecimalText(long value) { return std::to_string(value); }

long ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  // Accumulated as a negative number, whose range is the larger one.
  constexpr long kMin = std::numeric_limits<long>::min();
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // Tested before multiplying, so value * 10 - digit cannot overflow; once at kMin, further
    // digits leave it there.
    if (value < (kMin + digit) / 10) {
      value = kMin;
    } else {
      value = value * 10 - digit;
    }
  }
  if (negative) return value;
  // -kMin does not fit in a long, hence the maximum.
  return value == kMin ? std::numeric_limits<long>::max() : -value;
}

}  // namespace cltutor
