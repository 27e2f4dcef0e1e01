// Reading a text as a term or a definition with the outcome as a value: the
// reader's jump to the AnswerRecoveryPoint is caught here, inside the engine,
// and the nodes of a failed reading go back to the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "terms/term_model.h"

namespace cltutor {

// The closer of a whole expression: the reader stops at it as at the end of
// the text.
inline constexpr char kEndMarker = '@';

// One text read as a term.
struct TermReading {
  bool readable = false;     // false when the reader met a syntax error
  TermNode* term = nullptr;  // none for a text without items
  std::uint16_t pos = 0;     // where the reader stopped: near the fault on an error
};

// Reads the whole text (closer "@", pos from 0). On a syntax error the
// reader's message has gone to the message hook and the nodes of the attempt
// are given back; a readable term keeps its nodes until the caller releases
// them.
TermReading ReadTerm(std::span<const char> text);
// The same for a text that begins with the l of a lambda.
TermReading ReadLambdaTerm(std::span<const char> text);

// One combinator definition read and added to the table.
struct DefinitionReading {
  bool accepted = false;  // false: refused, or a syntax error in its body; message shown
  std::uint16_t pos = 0;  // where the reader stopped
};

// Reads a blank-free definition ("Gxyz=x(yz)") with DefineCombinator. The
// text is a buffer the engine may rewrite (a duplicate name puts the existing
// definition there). The body lives in the table; the nodes of the reading
// go back to the store, accepted or not.
DefinitionReading ReadDefinition(std::span<char> text);

// Where a reading error with message `code` points in the text that was read,
// the reader having stopped at `pos`: the index of the character at fault, or
// the text's length (up to its first NUL) when the text ended too soon. The
// tutor puts its fault cursor there and the checker its caret.
std::size_t FaultPlace(std::uint16_t code, std::string_view text, std::uint16_t pos);

}  // namespace cltutor
