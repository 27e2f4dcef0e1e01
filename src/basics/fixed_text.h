// Texts in fixed-size character arrays, as the screens and files keep them:
// NUL-terminated, or without a terminator when the text fills its array.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace cltutor {

template <std::size_t N>
using FixedText = std::array<char, N>;

// The text up to its first NUL, or the whole array.
constexpr std::string_view TextOf(std::span<const char> text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] != '\0') ++length;
  return {text.data(), length};
}

// Copies `value` into the array, cut to its size, the rest NUL.
constexpr void SetText(std::span<char> text, std::string_view value) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < value.size() ? value[i] : '\0';
}

// Fills the whole array with one character (no terminator).
constexpr void FillText(std::span<char> text, char ch) {
  for (char& c : text) c = ch;
}

template <std::size_t N>
constexpr FixedText<N> MakeFixedText(std::string_view value) {
  FixedText<N> text{};
  SetText(text, value);
  return text;
}

// Every character of the text except blanks, in order; the rest of the
// array holds `padding` (NUL by default).
template <std::size_t N>
constexpr FixedText<N> StripBlanks(const FixedText<N>& text, char padding = '\0') {
  FixedText<N> copy{};
  FillText(copy, padding);
  std::size_t k = 0;
  for (char c : TextOf(text))
    if (c != ' ') copy[k++] = c;
  return copy;
}

}  // namespace cltutor
