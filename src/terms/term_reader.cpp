#include "terms/term_reader.h"

#include <algorithm>

#include "basics/fixed_text.h"
#include "basics/recovery_points.h"
#include "terms/engine_messages.h"

namespace cltutor {

namespace {

// Characters past the string's end read as NUL, as in a NUL-filled buffer.
char CharAt(std::string_view text, std::uint16_t i) { return i < text.size() ? text[i] : '\0'; }

[[noreturn]] void Abort(std::uint16_t code, std::string_view parameter) {
  ShowEngineError(code, parameter);
  throw AnswerPointJump{};
}

[[noreturn]] void AbortWithChar(std::uint16_t code, char c) {
  Abort(code, std::string_view(&c, c == '\0' ? 0 : 1));
}

// A node from the store, or an abort when the store is used up (error 1 has
// been shown by then).
TermNode* Taken(TermNode* node) {
  if (node == nullptr) throw AnswerPointJump{};
  return node;
}

// The state of one reading, shared by all its levels.
struct Reader {
  std::uint16_t& pos;
  std::string_view text;
  std::uint16_t len;      // the text's length, at least 1
  char lastSymbol = 0;    // the last symbol read by any level; a level that
                          // stops at its ")" leaves it for the levels above
  int nesting = 0;        // levels of Sequence and Lambda now running

  Reader(std::uint16_t& position, std::string_view t)
      : pos(position), text(t), len(std::max<std::uint16_t>(TextLength(t), 1)) {}

  char Next() {
    lastSymbol = NextSymbol(pos, text, len);
    return lastSymbol;
  }

  TermNode* Sequence(char closer);
  TermNode* Item(char c, char closer);
  TermNode* Lambda(char closer);
  TermNode* LambdaVariables(TermNode*& last);
};

// One level of reading; refuses nesting that would exhaust the stack.
struct NestingGuard {
  int& nesting;
  explicit NestingGuard(int& n) : nesting(n) {
    if (nesting >= kMaxReaderNesting) Abort(engine_error::kStoreFull, "");
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// The item that starts with symbol c, or none for an empty group "()".
TermNode* Reader::Item(char c, char closer) {
  switch (c) {
    case '(':
      return Sequence(')');
    case 'l':
      --pos;
      return Lambda(closer);
    case '=':
    case '.':
      AbortWithChar(engine_error::kInvalidSymbol, c);
    default:
      return Taken(MakeAtom(c));
  }
}

TermNode* Reader::Sequence(char closer) {
  NestingGuard guard(nesting);
  TermNode* result = nullptr;
  while (true) {
    const char c = Next();
    if (c == kEndMarker) {
      if (closer == kEndMarker) return result;
      --pos;
      Abort(engine_error::kTooManyLeft, "");
    }
    if (c == ')') {
      if (closer == ')') return result;
      --pos;  // at the ")" that has no "("
      Abort(engine_error::kWrongParentheses, "");
    }
    TermNode* item = Item(c, closer);
    if (item != nullptr) result = result == nullptr ? item : Taken(MakeApplication(result, item));
    // A lambda's body runs to this sequence's closer; when it stopped at the
    // end of the text the expression ends there too.
    if (c == 'l' && lastSymbol == kEndMarker) return result;
    if (pos < len) continue;
    // The text is used up.
    if (closer != ')') return result;
    if (lastSymbol == ')') continue;  // the next read is "@": error 14 at the last character
    Abort(engine_error::kTooManyLeft, "");
  }
}

// The variables of a lambda from its l up to its ".": the chain of binder
// applications, `last` the one whose argument is still empty.
TermNode* Reader::LambdaVariables(TermNode*& last) {
  TermNode* first = nullptr;
  last = nullptr;
  char c = Next();
  while (c != '.') {
    if (c == kEndMarker) Abort(engine_error::kArgumentPlacesMissing, "");
    if (!IsNameChar(c)) AbortWithChar(engine_error::kInvalidSymbol, c);
    if (c == 'l') {
      c = Next();
      // The variable after an l is held to the same test as any other, and
      // is never l itself: a variable l could not be referred to. An l with
      // "." right after it has no variable.
      if (c == kEndMarker) Abort(engine_error::kArgumentPlacesMissing, "");
      if (c == '.') Abort(engine_error::kNoArgumentPlace, "");
      if (!IsNameChar(c) || c == 'l') AbortWithChar(engine_error::kInvalidSymbol, c);
    }
    TermNode* a = Taken(MakeApplication(Taken(MakeAtom(c, true)), nullptr));
    if (first == nullptr)
      first = a;
    else
      last->argumentPart = a;
    last = a;
    c = Next();
  }
  if (last == nullptr) Abort(engine_error::kNoArgumentPlace, "");
  return first;
}

TermNode* Reader::Lambda(char closer) {
  NestingGuard guard(nesting);
  TermNode* last = nullptr;
  TermNode* first = LambdaVariables(last);
  TermNode* body = Sequence(closer);
  last->argumentPart = body;
  if (lastSymbol == ')' && closer == ')') --pos;
  if (body == nullptr) Abort(engine_error::kInvalidTerm, TextOf(text));
  return first;
}

}  // namespace

bool IsNameChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 128 && c <= 175) || (c >= 224 && c <= 239);
}

std::uint16_t TextLength(std::string_view text) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(TextOf(text).size(), 0xFFFF));
}

char NextSymbol(std::uint16_t& pos, std::string_view text, std::uint16_t len) {
  while (true) {
    if (pos >= len) return kEndMarker;
    char c = CharAt(text, pos);
    ++pos;
    if (c == ' ') continue;
    // The end marker is the reader's own: in a text it is an invalid symbol.
    if (IsNameChar(c) || c == '=' || c == '.' || c == '(' || c == ')') return c;
    AbortWithChar(engine_error::kInvalidSymbol, c);
  }
}

TermNode* ParseSequence(std::uint16_t& pos, std::string_view text, char closer) {
  return Reader(pos, text).Sequence(closer);
}

TermNode* ParseLambda(std::uint16_t& pos, std::string_view text, char closer) {
  return Reader(pos, text).Lambda(closer);
}

}  // namespace cltutor
