/*
 * Judges a typed answer by reading its blank-free copy as a term and comparing that with the
 * expected one. Both checks settle an empty text without reading it and share one step that builds
 * the answer's nodes and gives them back. FaultIndexInTyped asks for the engine's last error, so
 * call it before another reading can replace that error.
 */
#include "topics/kit/answer_check.h"

#include <array>
#include <optional>

#include "basics/fixed_text.h"
#include "terms/engine_messages.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

// Reads `compact` and compares it with `expected`; the nodes go back.
void Judge(AnswerCheck& check, std::span<const char> compact, const TermNode* expected) {
  // Taken before the reading, so that the release drops the answer's nodes; the comparison must
  // come before that release.
  const TermStoreMark mark = MarkTermStore();
  const TermReading reading = ReadTerm(compact);
  check.pos = reading.pos;
  if (!reading.readable)
    check.verdict = AnswerVerdict::Unreadable;
  else
    check.verdict = TermsEqual(expected, reading.term) ? AnswerVerdict::Right : AnswerVerdict::Wrong;
  ReleaseTermNodes(mark);
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (char c : TextOf(text))
    if (c != ' ') compact += c;
  return compact;
}

std::size_t FaultIndexInTyped(std::string_view typed, std::uint16_t pos) {
  const std::string_view text = TextOf(typed);
  const std::optional<EngineError> error = LastEngineError();
  const std::size_t place = FaultPlace(error ? error->code : 0, WithoutBlanks(text), pos);
  std::size_t seen = 0;
  std::size_t afterLast = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    // Blanks are not counted: in "S  K" place 1 is the K at index 3, and a place of 2 or more
    // gives 4.
    if (seen == place) return i;
    ++seen;
    afterLast = i + 1;
  }
  return afterLast;
}

std::string LambdaText(const TermNode* term) {
  std::array<char, kWriteLimit> buffer{};
  return std::string(buffer.data(), WriteLambdaPrefix(term, buffer));
}

AnswerCheck CheckAnswer(std::string_view typed, const TermNode* expected, std::string_view task) {
  AnswerCheck check;
  check.compact = WithoutBlanks(typed);
  check.typed = TextOf(typed);
  // For blanks alone find_last_not_of gives npos, npos + 1 wraps to 0 and the whole text is
  // erased.
  check.typed.erase(check.typed.find_last_not_of(' ') + 1);
  if (TextOf(typed).empty()) return check;
  if (!task.empty() && check.compact == TextOf(task)) {
    check.verdict = AnswerVerdict::SameAsTask;
    return check;
  }
  Judge(check, check.compact, expected);
  return check;
}

AnswerCheck CheckAnswerInField(std::string_view typed, std::size_t fieldSize,
                               const TermNode* expected) {
  AnswerCheck check;
  check.compact = WithoutBlanks(typed);
  check.typed = TextOf(typed);
  check.typed.erase(check.typed.find_last_not_of(' ') + 1);
  if (TextOf(typed).empty()) return check;
  std::string field = check.compact;
  // Only the copy that is read is padded, so pos can lie past the end of check.compact; a longer
  // answer is not cut.
  if (field.size() < fieldSize) field.resize(fieldSize, ' ');
  Judge(check, field, expected);
  return check;
}

}  // namespace cltutor
