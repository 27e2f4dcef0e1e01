/*
 * Checks the conversion between UTF-8 and code page 866, for literals at compile time and for
 * strings at run time, including input that cannot be converted.
 */
#include "basics/cp866.h"

#include <gtest/gtest.h>

#include <string>

namespace cltutor {
namespace {

TEST(Cp866, LiteralsBecomeCodePageBytes) {
  // The last pair is a Latin p and a Cyrillic С: the first stays ASCII, the second becomes 0x91.
  constexpr auto text = Cp866("Аа Пп Рр Яя Ёё ╔═╗ pС");
  EXPECT_EQ(text.view(), "\x80\xA0 \x8F\xAF \x90\xE0 \x9F\xEF \xF0\xF1 \xC9\xCD\xBB p\x91");
  static_assert(Cp866("abc").view() == "abc");
  static_assert(Cp866("").view().empty());
}

TEST(Cp866, EveryByteOfTheUpperHalfGoesToUnicodeAndBack) {
  for (int b = 128; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = Cp866ToUtf8(one);
    std::string back;
    EXPECT_TRUE(Utf8ToCp866(utf8, back)) << b;
    EXPECT_EQ(back, one) << b;
  }
}

TEST(Cp866, ControlBytesStayControlsInPlainTextButShowGlyphsOnScreen) {
  EXPECT_EQ(Cp866ToUtf8("a\r\n\x18"), "a\r\n\x18");
  EXPECT_EQ(kCp866ToUnicode[24], U'↑');
  EXPECT_EQ(kCp866ToUnicode[0], U' ');
  EXPECT_FALSE(UnicodeToCp866(U'↑').has_value());  // a typed arrow glyph is no key
}

TEST(Cp866, TextWithForeignCharactersKeepsTheConvertiblePart) {
  std::string out;
  EXPECT_FALSE(Utf8ToCp866("a€б", out));
  // The euro sign has no code in the page and is dropped, yet the letter after it is still
  // converted.
  EXPECT_EQ(out, "a\xA1");
  // 0xC3 opens a two-byte sequence that never gets its second byte.
  EXPECT_FALSE(Utf8ToCp866("x\xC3", out));  // a broken sequence
  EXPECT_EQ(out, "x");
  EXPECT_TRUE(Utf8ToCp866("", out));
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace cltutor
