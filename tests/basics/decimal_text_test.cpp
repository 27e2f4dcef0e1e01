/*
 * Pins the conversion between a long and its decimal text: writing, then reading, then a round
 * trip at both ends of the range. Reading reports no failure here, so the tables fix the value
 * that empty, malformed and oversized texts give.
 */
#include "basics/decimal_text.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cltutor {
namespace {

TEST(DecimalText, Writes) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(7), "7");
  EXPECT_EQ(DecimalText(-5), "-5");
  EXPECT_EQ(DecimalText(999), "999");
  EXPECT_EQ(DecimalText(-32768), "-32768");
}

TEST(DecimalText, Reads) {
  // The number ends at the first character that is no digit, so "12a" gives 12 and a lone "-"
  // gives 0; past the range the nearest limit is returned.
  const std::vector<std::pair<std::string, long>> cases = {
      {"", 0},      {"0", 0},   {"7", 7},       {"-5", -5},   {"999", 999}, {"-99", -99},
      {"12a", 12},  {"-", 0},   {"x", 0},       {"  3", 3},   {"007", 7},
      {"99999999999999999999999", LONG_MAX},    {"-99999999999999999999999", LONG_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadDecimal(text), value) << text;
  // At the edges of the range, and one past them.
  const std::vector<std::pair<std::string, long>> edges = {
      {"9223372036854775806", LONG_MAX - 1},   {"9223372036854775807", LONG_MAX},
      {"9223372036854775808", LONG_MAX},       {"-9223372036854775807", LONG_MIN + 1},
      {"-9223372036854775808", LONG_MIN},      {"-9223372036854775809", LONG_MIN},
      {"-922337203685477580", LONG_MIN / 10},  {"922337203685477580", LONG_MAX / 10},
  };
  static_assert(LONG_MAX == 9223372036854775807L, "the edges are those of a 64-bit long");
  for (const auto& [text, value] : edges) EXPECT_EQ(ReadDecimal(text), value) << text;
  // The lower limit has no positive counterpart in a long, so neither direction may go through its
  // negation.
  EXPECT_EQ(ReadDecimal(DecimalText(LONG_MIN)), LONG_MIN);
  EXPECT_EQ(ReadDecimal(DecimalText(LONG_MAX)), LONG_MAX);
}

}  // namespace
}  // namespace cltutor
