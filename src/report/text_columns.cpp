/*
 * Measures and cuts UTF-8 by counting the bytes that start a character; Column pads what CutTo
 * returns.
 */
#include "report/text_columns.h"

namespace cltutor {

namespace {

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t TextWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char byte : text)
    if (!Continues(byte)) ++width;
  return width;
}

std::string CutTo(std::string_view text, std::size_t width) {
  if (TextWidth(text) <= width) return std::string(text);
  if (width == 0) return {};
  std::size_t kept = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!Continues(text[at])) {
      // Stops only at the start of a character, so none is split: "Привет" cut to 4 gives "При…".
      if (kept == width - 1) break;
      ++kept;
    }
    ++at;
  }
  return std::string(text.substr(0, at)) + "…";
}

std::string Column(std::string_view text, std::size_t width, bool right) {
  std::string cut = CutTo(text, width);
  // CutTo never returns more than width characters, so this unsigned subtraction cannot wrap.
  const std::string blanks(width - TextWidth(cut), ' ');
  return right ? blanks + cut : cut + blanks;
}

}  // namespace cltutor
