// The term writer: lambda form (what the reader accepts), body form
// (arguments as a, b, c, ...) and definition form ("S abc = ac(bc)").
//
// Writers put characters one at a time into the caller's buffer at the
// caller's `pos`; they never write a NUL (callers fill the buffer with blanks
// first). The limit is 81 characters or the buffer's size when smaller. A
// character past the limit is refused with engine error 2 and dropped, and
// writing goes on. A term writer stops walking the term once it has refused
// as many characters as the limit allows, so that a large shared term costs
// bounded time.
#pragma once

#include <cstdint>
#include <span>

#include "terms/term_model.h"

namespace cltutor {

inline constexpr std::uint16_t kWriteLimit = 81;

void AppendChar(char ch, std::uint16_t& pos, std::span<char> buffer);
// Lambda form of a term (nullptr writes nothing).
void WriteLambdaTerm(const TermNode* term, std::uint16_t& pos, std::span<char> buffer);
// As much of the lambda form as the buffer (at most 81 characters) holds,
// from its first character; shows no message. Returns the length written.
std::uint16_t WriteLambdaPrefix(const TermNode* term, std::span<char> buffer);
// Body form of a combinator body.
void WriteBody(const TermNode* body, std::uint16_t& pos, std::span<char> buffer);
// The entry's name, a blank, its argument letters, " = " and its body.
void WriteDefinition(const CombinatorEntry& entry, std::uint16_t& pos, std::span<char> buffer);

}  // namespace cltutor
