/*
 * Judges typed answers by structure, not spelling: blanks are dropped, the text is read into term
 * nodes and TermsEqual compares them with the expected term. A syntax error arrives as
 * AnswerPointJump and leaves as a value that keeps the reader's position. Judging and defining
 * release their nodes back to a mark taken first, while a readable ReadTerm result is left for its
 * caller to release.
 */
#include "topics/answer_check.h"

#include "basics/fixed_text.h"
#include "basics/recovery_points.h"
#include "terms/reduction.h"
#include "terms/term_reader.h"

namespace cltutor {

namespace {

using Reader = TermNode* (*)(std::uint16_t&, std::string_view, char);

TermReading Read(std::span<const char> text, Reader reader) {
  TermReading reading;
  const TermStoreMark mark = MarkTermStore();
  try {
    reading.term = reader(reading.pos, std::string_view(text.data(), text.size()), kEndMarker);
    reading.readable = true;
  } catch (const AnswerPointJump&) {
    reading.term = nullptr;
    ReleaseTermNodes(mark);
  }
  return reading;
}

// Reads `compact` and compares it with `expected`; the nodes go back.
void Judge(AnswerCheck& check, std::span<const char> compact, const TermNode* expected) {
  // The expected term must be built before this mark, or the release below would take its nodes
  // too.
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

TermReading ReadTerm(std::span<const char> text) { return Read(text, ParseSequence); }

TermReading ReadLambdaTerm(std::span<const char> text) { return Read(text, ParseLambda); }

std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (char c : TextOf(text))
    if (c != ' ') compact += c;
  return compact;
}

AnswerCheck CheckAnswer(std::string_view typed, const TermNode* expected, std::string_view task) {
  AnswerCheck check;
  check.compact = WithoutBlanks(typed);
  if (TextOf(typed).empty()) return check;
  // Tested before reading, so a copied task gets its own verdict even if it would equal the
  // expected term.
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
  if (TextOf(typed).empty()) return check;
  std::string field = check.compact;
  // With fieldSize 17, "x(y" gains 14 blanks, so the missing parenthesis is met at the field's
  // end, not at position 3. A longer answer is not cut.
  if (field.size() < fieldSize) field.resize(fieldSize, ' ');
  Judge(check, field, expected);
  return check;
}

DefinitionReading ReadDefinition(std::span<char> text) {
  DefinitionReading reading;
  const TermStoreMark mark = MarkTermStore();
  try {
    reading.accepted = DefineCombinator(text, reading.pos);
  } catch (const AnswerPointJump&) {
    reading.accepted = false;
  }
  ReleaseTermNodes(mark);
  return reading;
}

}  // namespace cltutor
