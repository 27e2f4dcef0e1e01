// Fixed-size texts: the copy without blanks.
#include "basics/fixed_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace cltutor {
namespace {

TEST(FixedText, StripBlanksKeepsTheOtherCharactersInOrder) {
  const auto typed = MakeFixedText<21>(" S K (K S)  a ");
  EXPECT_EQ(TextOf(StripBlanks(typed)), "SK(KS)a");
  // A text that fills its array has no terminator and is read to the end.
  const auto full = MakeFixedText<5>("a b c");
  EXPECT_EQ(TextOf(full), "a b c");
  EXPECT_EQ(TextOf(StripBlanks(full)), "abc");
  // Padded with blanks, the copy fills its array.
  const auto padded = StripBlanks(full, ' ');
  EXPECT_EQ(std::string_view(padded.data(), padded.size()), "abc  ");
}

}  // namespace
}  // namespace cltutor
