/*
 * Converts between CP866 and UTF-8 at run time by way of the Unicode code point: kCp866ToUnicode
 * supplies it in one direction, DecodeUtf8 and UnicodeToCp866 use it in the other.
 */
#include "basics/cp866.h"

namespace cltutor {

// The lead byte's high bits give the length and each later byte carries six bits: U+0416 becomes
// D0 96.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char ch : cp866) {
    auto b = static_cast<unsigned char>(ch);
    // Plain text keeps its ASCII control characters; only screen cells show
    // the PC glyphs of the control range.
    AppendUtf8(out, b < 128 ? static_cast<char32_t>(b) : kCp866ToUnicode[b]);
  }
  return out;
}

bool Utf8ToCp866(std::string_view utf8, std::string& out) {
  out.clear();
  bool ok = true;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // DecodeUtf8 moves i on by at least one byte, so broken input still ends the loop; its U+FFFD
    // has no CP866 byte and clears ok.
    auto b = UnicodeToCp866(DecodeUtf8(utf8, i));
    if (b)
      out += static_cast<char>(*b);
    else
      ok = false;
  }
  return ok;
}

}  // namespace cltutor
