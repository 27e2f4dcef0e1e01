// Code page 866: the character set of every text inside the program.
// Texts are written in the source as UTF-8 literals and turned into CP866
// bytes at compile time with Cp866(); the terminal console and the checker
// convert at the edges with the runtime functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cltutor {

// Unicode code point of every CP866 byte. The control range and 127 carry the
// PC glyphs (the key help shows 24 and 25 as the arrows); 0 shows as a blank.
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = [] {
  std::array<char32_t, 256> t{};
  constexpr char32_t low[32] = {
      U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
      U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
      U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
  for (int i = 0; i < 32; ++i) t[i] = low[i];
  for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
  t[127] = U'⌂';
  for (int i = 0; i < 48; ++i) t[0x80 + i] = 0x0410 + i;  // А..Я, а..п
  constexpr char32_t box[48] = {
      U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
      U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',
      U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥', U'╙',
      U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀'};
  for (int i = 0; i < 48; ++i) t[0xB0 + i] = box[i];
  for (int i = 0; i < 16; ++i) t[0xE0 + i] = 0x0440 + i;  // р..я
  constexpr char32_t high[16] = {U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў',
                                 U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', 0x00A0};
  for (int i = 0; i < 16; ++i) t[0xF0 + i] = high[i];
  return t;
}();

// The CP866 byte of a Unicode character typed or written as text: printable
// ASCII, the control codes themselves, and everything of the upper half.
// The PC glyphs of the control range are not mapped back (a typed "↑" is no
// key); none when CP866 lacks the character.
constexpr std::optional<unsigned char> UnicodeToCp866(char32_t c) {
  if (c < 128) return static_cast<unsigned char>(c);
  for (int i = 128; i < 256; ++i)
    if (kCp866ToUnicode[i] == c) return static_cast<unsigned char>(i);
  return std::nullopt;
}

// Decodes one UTF-8 sequence at text[i], advancing i; U+FFFD for a broken one.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b = byte(i++);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

// A CP866 text made at compile time from a UTF-8 literal: the bytes, NUL-padded.
template <std::size_t N>
struct Cp866Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  constexpr operator std::string_view() const { return view(); }
};

template <std::size_t N>
consteval Cp866Literal<N> Cp866(const char (&utf8)[N]) {
  Cp866Literal<N> out;
  std::string_view text(utf8, N - 1);
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = UnicodeToCp866(DecodeUtf8(text, i));
    if (!b) throw "character outside code page 866";  // stops the compilation
    out.bytes[out.size++] = static_cast<char>(*b);
  }
  return out;
}

// A UTF-8 string literal as a template argument, for texts of static storage.
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&utf8)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = utf8[i];
  }
};

template <Utf8Literal S>
inline constexpr auto kCp866Of = Cp866(S.chars);

// "Текст"_cp866: the CP866 bytes of a literal as a view of static storage,
// usable in constant tables such as bilingual texts.
inline namespace literals {
template <Utf8Literal S>
constexpr std::string_view operator""_cp866() {
  return kCp866Of<S>.view();
}
}  // namespace literals

// Runtime conversions at the edges of the program.
std::string Cp866ToUtf8(std::string_view cp866);
void AppendUtf8(std::string& out, char32_t c);
// False when the text holds a character that CP866 lacks; `out` then holds
// the convertible part only.
bool Utf8ToCp866(std::string_view utf8, std::string& out);

}  // namespace cltutor
