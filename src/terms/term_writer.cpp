#include "terms/term_writer.h"

#include <algorithm>
#include <array>

#include "terms/engine_messages.h"

namespace cltutor {

namespace {

std::uint16_t Limit(std::span<char> buffer) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(kWriteLimit, buffer.size()));
}

// The letters a, b, c, ... of the arguments of a body.
using ArgumentLetters = std::array<char, kMaxArity>;

constexpr ArgumentLetters kFirstLetters = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};

bool UsesConstant(const TermNode* t, char letter) {
  if (t == nullptr) return false;
  if (t->kind == TermKind::Atom) return t->isConstant && static_cast<char>(t->argNumber) == letter;
  return UsesConstant(t->functionPart, letter) || UsesConstant(t->argumentPart, letter);
}

// The argument letters of a definition: a, b, c, ... in order, each skipping
// the letters that constants of the body use, so that "G x = xa" is not
// written as "G a = aa".
ArgumentLetters LettersFor(const CombinatorEntry& entry) {
  ArgumentLetters letters = kFirstLetters;
  char next = 'a';
  for (std::uint16_t i = 0; i < entry.arity && i < letters.size(); ++i) {
    while (next < 'z' && UsesConstant(entry.body, next)) ++next;
    letters[i] = next;
    if (next < 'z') ++next;
  }
  return letters;
}

bool IsLambda(const TermNode* t) {
  return t != nullptr && t->kind == TermKind::Application && t->functionPart != nullptr &&
         t->functionPart->kind == TermKind::Atom && t->functionPart->isBinder;
}

// One writing of a term: counts the refused characters so that the walk can
// stop once the text is hopelessly past the limit.
struct TermWriter {
  std::uint16_t& pos;
  std::span<char> buffer;
  bool quiet = false;  // stop at the first character past the limit, with no message
  std::uint16_t refused = 0;
  ArgumentLetters letters = kFirstLetters;

  bool Done() const { return refused >= kWriteLimit; }

  void Put(char ch) {
    if (Done()) return;
    if (pos >= Limit(buffer)) {
      ++refused;
      if (quiet) {
        refused = kWriteLimit;
        return;
      }
    }
    AppendChar(ch, pos, buffer);
  }

  void Lambda(const TermNode* t) {
    if (t == nullptr || Done()) return;
    if (t->kind == TermKind::Atom) {
      if (t->isBinder) {
        Put('l');
        Put(t->symbol);
        Put('.');
      } else {
        Put(t->symbol);
      }
      return;
    }
    // A lambda's body runs to the end of its group, so a lambda applied to
    // something is bracketed: "(lx.x)y", never "lx.xy".
    const TermNode* function = t->functionPart;
    if (IsLambda(function)) {
      Put('(');
      Lambda(function);
      Put(')');
    } else {
      Lambda(function);
    }
    const TermNode* arg = t->argumentPart;
    if (arg == nullptr) return;
    if (arg->kind == TermKind::Application) {
      Put('(');
      Lambda(arg);
      Put(')');
    } else {
      Put(arg->symbol);
    }
  }

  void BodyAtom(const TermNode* t) {
    if (t->isConstant)
      Put(static_cast<char>(t->argNumber));
    else if (t->argNumber >= 1 && t->argNumber <= letters.size())
      Put(letters[t->argNumber - 1u]);
    else
      Put(static_cast<char>('a' + t->argNumber - 1));
  }

  void Body(const TermNode* t) {
    if (t == nullptr || Done()) return;
    if (t->kind == TermKind::Atom) {
      BodyAtom(t);
      return;
    }
    Body(t->functionPart);
    const TermNode* arg = t->argumentPart;
    if (arg == nullptr) return;
    if (arg->kind == TermKind::Application) {
      Put('(');
      Body(arg);
      Put(')');
    } else {
      BodyAtom(arg);
    }
  }
};

}  // namespace

void AppendChar(char ch, std::uint16_t& pos, std::span<char> buffer) {
  if (pos >= Limit(buffer)) {
    ShowEngineError(engine_error::kBeyondLine, "");
    return;
  }
  buffer[pos] = ch;
  ++pos;
}

void WriteLambdaTerm(const TermNode* term, std::uint16_t& pos, std::span<char> buffer) {
  if (term == nullptr) return;
  TermWriter{pos, buffer}.Lambda(term);
}

std::uint16_t WriteLambdaPrefix(const TermNode* term, std::span<char> buffer) {
  std::uint16_t pos = 0;
  if (term != nullptr) TermWriter{pos, buffer, true}.Lambda(term);
  return pos;
}

void WriteBody(const TermNode* body, std::uint16_t& pos, std::span<char> buffer) {
  if (body == nullptr) return;
  TermWriter{pos, buffer}.Body(body);
}

void WriteDefinition(const CombinatorEntry& entry, std::uint16_t& pos, std::span<char> buffer) {
  TermWriter w{pos, buffer};
  w.letters = LettersFor(entry);
  w.Put(entry.name);
  w.Put(' ');
  for (std::uint16_t i = 0; i < entry.arity; ++i)
    w.Put(i < w.letters.size() ? w.letters[i] : static_cast<char>('a' + i));
  w.Put(' ');
  w.Put('=');
  w.Put(' ');
  if (entry.body != nullptr) w.Body(entry.body);
}

}  // namespace cltutor
