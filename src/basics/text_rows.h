// A text laid out in rows of a window: broken at blanks, a word longer than
// a row cut, and a text longer than the rows cut with a visible mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

// The end of a text that goes on beyond what is shown (code page 866 has no
// guillemet: its 0xAF is a Cyrillic letter).
inline constexpr char kCutMark = '>';

// The text in at most `rows` rows of at most `width` characters (both at
// least 1): each row takes as many words as fit, the blanks between them
// kept and those at a break dropped; a word longer than a row (a path) is
// cut where each row ends. When more is left than the rows hold, the last row ends with
// kCutMark.
std::vector<std::string> TextRows(std::string_view text, std::size_t width, std::size_t rows);

}  // namespace cltutor
