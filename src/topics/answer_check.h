// Reading typed texts as the topics do: a term, an answer judged against the
// expected term, a combinator definition. Each turns the reader's jump to
// the AnswerRecoveryPoint into a value, and gives back to the store the
// nodes that outlive their use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "terms/term_model.h"

namespace cltutor {

// One text read as a term.
struct TermReading {
  bool readable = false;     // false when the reader met a syntax error
  TermNode* term = nullptr;  // none for a text without items
  std::uint16_t pos = 0;     // where the reader stopped: near the fault on an error
};

// Reads the whole text (closer "@", pos from 0). On a syntax error the
// reader's message has been shown and the nodes of the attempt are given
// back; a readable term keeps its nodes until the caller releases them.
TermReading ReadTerm(std::span<const char> text);
// The same for a text that begins with the l of a lambda.
TermReading ReadLambdaTerm(std::span<const char> text);

enum class AnswerVerdict : std::uint8_t {
  Empty,       // nothing was typed
  SameAsTask,  // the blank-free answer is the task text itself
  Unreadable,  // a syntax error: its message is shown, `pos` is where it stopped
  Wrong,       // reads, but to another term
  Right,       // reads to the expected term (any placement of parentheses)
};

struct AnswerCheck {
  AnswerVerdict verdict = AnswerVerdict::Empty;
  std::uint16_t pos = 0;  // Unreadable: the reader's position in `compact`
  std::string compact;    // the answer without its blanks
};

// Judges a typed answer against `expected`. The SameAsTask test is made only
// when a task text is given. The answer's nodes go back to the store.
AnswerCheck CheckAnswer(std::string_view typed, const TermNode* expected,
                        std::string_view task = {});
// As CheckAnswer without a task, for a screen that reads the blank-free
// answer from a field of `fieldSize` characters whose rest is blanks: a field
// of blanks holds no term (Wrong), and a text that ends too early is reported
// near the end of the field.
AnswerCheck CheckAnswerInField(std::string_view typed, std::size_t fieldSize,
                               const TermNode* expected);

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

// Every character except blanks, in order.
std::string WithoutBlanks(std::string_view text);

}  // namespace cltutor
