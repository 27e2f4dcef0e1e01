// The term reader: combinator expressions in abbreviated notation and lambda
// terms written with l for the lambda sign ("lxy.yx").
//
// A text is CP866; its length is the number of characters before its first
// NUL (its size when it has none), but at least 1, so that an empty text reads
// as one NUL. `pos` is the caller's index of the next character, advanced in
// place and left near the fault after an error.
//
// A syntax error shows its message (ShowEngineError) and then throws
// AnswerPointJump (basics/recovery_points.h): the caller must catch it around
// every reading. The store running out (error 1) aborts the same way, and so
// does nesting deeper than kMaxReaderNesting levels (error 1 as well).
//
// A ")" with no open "(" shows error 12 ("Not right parenthesis") with pos at
// the ")". The character after an l in a variable list must be a name
// character other than l (else error 3, or error 4 for a ".", 11 for the end).
// Positions are 16-bit: a text is read at most up to position 65535.
#pragma once

#include <cstdint>
#include <string_view>

#include "terms/term_model.h"
#include "terms/term_reading.h"

namespace cltutor {

inline constexpr int kMaxReaderNesting = 1000;

// Digits, Latin letters (l included), CP866 А to я without Ё/ё.
bool IsNameChar(char c);
// The length of a text buffer as the reader sees it (up to its first NUL),
// at most 65535; not raised to 1.
std::uint16_t TextLength(std::string_view text);
// The next symbol that is not a blank; "@" when pos >= len. An invalid
// character shows error 3 with it and aborts, pos after it; an "@" in the
// text is one of them, as the end marker is the reader's own.
char NextSymbol(std::uint16_t& pos, std::string_view text, std::uint16_t len);
// A sequence of items up to `closer` ("@" for a whole expression, ")"
// inside parentheses); nullptr when it holds no items.
TermNode* ParseSequence(std::uint16_t& pos, std::string_view text, char closer);
// A lambda abstraction whose l is at pos; its body extends to `closer`.
TermNode* ParseLambda(std::uint16_t& pos, std::string_view text, char closer);

}  // namespace cltutor
