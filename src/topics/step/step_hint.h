// The hint of the reduction-step topic: the definition of the combinator at
// work and its step, typed out letter by letter.
#pragma once

#include <span>

#include "terms/term_model.h"

namespace cltutor {

// The pauses of TypeTerm: after every character, and once more before each
// closing parenthesis.
inline constexpr unsigned kTypingPauseMs = 100;

// Writes the term at the cursor of the current window in applicative
// notation, an argument that is itself an application in parentheses, a
// binder as "l", its letter and "."; pauses kTypingPauseMs after every
// character and as long again before each ")".
void TypeTerm(const TermNode* term);

// Reads the text as a term and finds its first redex: the term's own spine
// first, then its function part, then its argument part. There writes, in the
// current window, the combinator's definition at column 2, row 1 (a field of
// 15 characters) and at column 2, row 2 the redex typed, " = " and the
// contractum typed. Writes nothing when there is no redex. The nodes it takes
// are given back.
void ShowStepHint(std::span<const char> text);

}  // namespace cltutor
