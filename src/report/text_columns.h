// Columns of UTF-8 text: its width in characters, padded or cut to a width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cltutor {

// Characters (code points) in the text.
std::size_t TextWidth(std::string_view text);
// The text cut to `width` characters (the last one "…" when it was cut).
std::string CutTo(std::string_view text, std::size_t width);
// Cut, then padded with blanks on the right (or, `right`, on the left) to `width`.
std::string Column(std::string_view text, std::size_t width, bool right = false);

}  // namespace cltutor
