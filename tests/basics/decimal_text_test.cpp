/*
 * Checks that numbers are written as plain decimal text and read back, with partial, empty and
 * overflowing input.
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
  const std::vector<std::pair<std::string, long>> cases = {
      {"", 0},      {"0", 0},   {"7", 7},       {"-5", -5},   {"999", 999}, {"-99", -99},
      {"12a", 12},  {"-", 0},   {"x", 0},       {"  3", 3},   {"007", 7},
      {"99999999999999999999999", LONG_MAX},    {"-99999999999999999999999", LONG_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadDecimal(text), value) << text;
  EXPECT_EQ(ReadDecimal(DecimalText(LONG_MIN)), LONG_MIN);
  EXPECT_EQ(ReadDecimal(DecimalText(LONG_MAX)), LONG_MAX);
}

}  // namespace
}  // namespace cltutor
