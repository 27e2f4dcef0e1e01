#include "terms/term_reading.h"

#include <algorithm>
#include <string_view>

#include "basics/fixed_text.h"
#include "basics/recovery_points.h"
#include "terms/engine_messages.h"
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

std::size_t FaultPlace(std::uint16_t code, std::string_view text, std::uint16_t pos) {
  namespace e = engine_error;
  const std::string_view read = TextOf(text);
  // Most errors are raised just after the reader took the faulty character.
  const std::size_t taken = pos > 0 ? pos - 1u : 0u;
  const char before = pos > 0 && pos <= read.size() ? read[pos - 1u] : ' ';
  std::size_t place = taken;
  switch (code) {
    case e::kDuplicateName:
      place = 0;  // the name of a combinator that exists
      break;
    case e::kBeyondLine:         // the first character beyond the line
    case e::kWrongParentheses:   // the ")" that has no "("
    case e::kFaultyExpression:   // a definition with no "=": its end
      place = pos;
      break;
    case e::kInvalidTerm:            // a body that an "@" ended too soon, else missing at the end
    case e::kArgumentPlacesMissing:  // an "@" or "=" among the argument places, else the end
      place = before == kEndMarker || (code == e::kArgumentPlacesMissing && before == '=') ? taken : pos;
      break;
    case e::kTooManyLeft: {  // the text ended inside parentheses: at its end, or at an "@"
      const std::size_t end = read.find(kEndMarker);
      place = end == std::string_view::npos ? read.size() : end;
      break;
    }
    default:
      break;
  }
  return std::min(place, read.size());
}

}  // namespace cltutor
