#include "terms/term_reader.h"

#include "shell/recovery_points.h"
#include "terms/engine_messages.h"

namespace cltutor {

namespace {

// The last symbol read by any level of the reader; a level that stops at its
// ")" leaves it here for the levels above.
char lastSymbol = 0;
// Levels of ParseSequence and ParseLambda now running.
int nesting = 0;

// Characters past the string's end read as NUL, as in a NUL-filled buffer.
char CharAt(std::string_view text, std::uint16_t i) { return i < text.size() ? text[i] : '\0'; }

std::uint16_t ReadLength(std::string_view text) {
  std::uint16_t len = TextLength(text);
  return len == 0 ? 1 : len;
}

[[noreturn]] void Abort(std::uint16_t code, std::string_view parameter) {
  ShowEngineError(code, parameter);
  throw AnswerPointJump{};
}

[[noreturn]] void AbortWithChar(std::uint16_t code, char c) {
  Abort(code, std::string_view(&c, c == '\0' ? 0 : 1));
}

TermNode* TakeNode() {
  TermNode* n = NewNode();  // shows error 1 when the store is used up
  if (n == nullptr) throw AnswerPointJump{};
  return n;
}

TermNode* NewAtom(char symbol, bool binder) {
  TermNode* n = TakeNode();
  n->symbol = symbol;
  n->isBinder = binder;
  return n;
}

TermNode* NewApplication(TermNode* f, TermNode* a) {
  TermNode* n = TakeNode();
  n->kind = TermKind::Application;
  n->functionPart = f;
  n->argumentPart = a;
  return n;
}

// One level of reading; refuses nesting that would exhaust the stack.
struct NestingGuard {
  NestingGuard() {
    if (nesting >= kMaxReaderNesting) Abort(1, "");
    ++nesting;
  }
  ~NestingGuard() { --nesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

bool IsNameChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 128 && c <= 175) || (c >= 224 && c <= 239);
}

std::uint16_t TextLength(std::string_view text) {
  std::size_t end = text.find('\0');
  std::size_t len = end == std::string_view::npos ? text.size() : end;
  return static_cast<std::uint16_t>(len > 0xFFFF ? 0xFFFF : len);
}

char NextSymbol(std::uint16_t& pos, std::string_view text, std::uint16_t len) {
  while (true) {
    if (pos >= len) return kEndMarker;
    char c = CharAt(text, pos);
    ++pos;
    if (c == ' ') continue;
    if (IsNameChar(c) || c == '=' || c == '.' || c == '(' || c == ')' || c == kEndMarker) return c;
    AbortWithChar(3, c);
  }
}

TermNode* ParseSequence(std::uint16_t& pos, std::string_view text, char closer) {
  NestingGuard guard;
  const std::uint16_t len = ReadLength(text);
  TermNode* result = nullptr;
  while (true) {
    char c = NextSymbol(pos, text, len);
    lastSymbol = c;
    TermNode* item = nullptr;
    if (c == kEndMarker) {
      if (closer == kEndMarker) return result;
      --pos;
      Abort(14, "");
    } else if (c == ')') {
      if (closer == ')') return result;
      --pos;  // at the ")" that has no "("
      Abort(12, "");
    } else if (c == '(') {
      item = ParseSequence(pos, text, ')');
    } else if (c == 'l') {
      --pos;
      item = ParseLambda(pos, text, closer);
    } else if (c == '=' || c == '.') {
      AbortWithChar(3, c);
    } else {
      item = NewAtom(c, false);
    }
    if (item != nullptr) result = result == nullptr ? item : NewApplication(result, item);
    // A lambda's body runs to this sequence's closer; when it stopped at an
    // "@" the expression ends there too, and what follows is not read.
    if (c == 'l' && lastSymbol == kEndMarker) return result;
    if (pos < len) continue;
    // The text is used up.
    if (closer != ')') return result;
    if (lastSymbol == ')') continue;  // the next read is "@": error 14 at the last character
    Abort(14, "");
  }
}

TermNode* ParseLambda(std::uint16_t& pos, std::string_view text, char closer) {
  NestingGuard guard;
  const std::uint16_t len = ReadLength(text);
  TermNode* first = nullptr;
  TermNode* last = nullptr;
  char c = NextSymbol(pos, text, len);
  lastSymbol = c;
  while (c != '.') {
    if (c == kEndMarker) Abort(11, "");
    if (!IsNameChar(c)) AbortWithChar(3, c);
    if (c == 'l') {
      c = NextSymbol(pos, text, len);
      lastSymbol = c;
      // The variable after an l is held to the same test as any other, and
      // is never l itself: a variable l could not be referred to. An l with
      // "." right after it has no variable.
      if (c == kEndMarker) Abort(11, "");
      if (c == '.') Abort(4, "");
      if (!IsNameChar(c) || c == 'l') AbortWithChar(3, c);
    }
    TermNode* v = NewAtom(c, true);
    TermNode* a = NewApplication(v, nullptr);
    if (first == nullptr)
      first = a;
    else
      last->argumentPart = a;
    last = a;
    c = NextSymbol(pos, text, len);
    lastSymbol = c;
  }
  if (last == nullptr) Abort(4, "");
  TermNode* body = ParseSequence(pos, text, closer);
  last->argumentPart = body;
  if (lastSymbol == ')' && closer == ')') --pos;
  if (body == nullptr) Abort(5, text.substr(0, TextLength(text)));
  return first;
}

}  // namespace cltutor
