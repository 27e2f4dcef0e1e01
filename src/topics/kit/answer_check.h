// Judging a typed answer as the topics do: the blank-free copy read as a
// term (terms/term_reading.h) and compared with the expected term; the
// answer's nodes go back to the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terms/diagnosis.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"

namespace cltutor {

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
  std::string typed;      // the answer as typed, up to its last character
  // Wrong: the diagnosis, when the topic makes one (AnswerHooks::diagnose).
  std::optional<Diagnosis> diagnosis = std::nullopt;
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

// A term in lambda form, as much of it as 81 characters hold; shows no message.
std::string LambdaText(const TermNode* term);

// Every character except blanks, in order.
std::string WithoutBlanks(std::string_view text);

// Where the last reader error shows in the text as typed, blanks counted:
// the engine's FaultPlace in the blank-free text, given the reader's position
// `pos` there, carried over to `typed`; one past the last typed character
// when the text ended too soon.
std::size_t FaultIndexInTyped(std::string_view typed, std::uint16_t pos);

}  // namespace cltutor
