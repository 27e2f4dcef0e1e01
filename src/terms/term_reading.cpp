/*
 * Turns the reader's AnswerPointJump into a plain result: each entry point marks the term store,
 * runs the engine and catches the jump. A failed term reading releases the nodes made since the
 * mark, a readable one keeps them, and a definition gives them back either way.
 */
#include "terms/term_reading.h"

#include <string_view>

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
    // The reader advances reading.pos in place, so the fault position survives the jump.
    reading.term = reader(reading.pos, std::string_view(text.data(), text.size()), kEndMarker);
    reading.readable = true;
  } catch (const AnswerPointJump&) {
    reading.term = nullptr;
    ReleaseTermNodes(mark);
  }
  return reading;
}

}  // namespace

TermReading ReadTerm(std::span<const char> text) { return Read(text, ParseSequence); }

TermReading ReadLambdaTerm(std::span<const char> text) { return Read(text, ParseLambda); }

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
