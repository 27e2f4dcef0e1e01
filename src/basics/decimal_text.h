// Signed whole numbers as decimal text: "-" before a negative value, no sign
// otherwise, no blanks, no leading zeros. Used for the scores of the journal
// and of the topic screens.
#pragma once

#include <string>
#include <string_view>

namespace cltutor {

std::string DecimalText(long value);

// Reads an optional "-" and the digits after it, up to the first other
// character; leading blanks are skipped. An empty text, or one without
// digits, reads as 0. Values beyond the range of long are held at its limits.
long ReadDecimal(std::string_view text);

}  // namespace cltutor
