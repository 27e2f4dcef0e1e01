// Helpers of the engine tests: read a text as the topics do, write a term
// back, and describe a term's exact structure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/recovery_points.h"
#include "terms/engine_messages.h"
#include "terms/reduction.h"
#include "terms/term_model.h"
#include "terms/term_reading.h"
#include "terms/term_writer.h"

namespace cltutor::testing {

// A fresh engine as at a topic start, its messages only recorded.
inline void FreshEngine() {
  ResetEngine();
  InitCombinators();
}

struct ReadOutcome {
  TermNode* term = nullptr;
  bool aborted = false;
  std::uint16_t pos = 0;
  std::optional<EngineError> error;
};

// Reads `text` from position 0 as a term (or a lambda term) as the topics
// do; the nodes of a reading that aborts go back to the store.
inline ReadOutcome Read(std::string_view text, bool lambda = false) {
  ReadOutcome out;
  ClearEngineError();
  const TermReading reading = lambda ? ReadLambdaTerm(text) : ReadTerm(text);
  out.term = reading.term;
  out.aborted = !reading.readable;
  out.pos = reading.pos;
  out.error = LastEngineError();
  return out;
}

// The term in lambda form, written into a buffer of `size` blanks.
inline std::string Written(const TermNode* term, std::size_t size = kWriteLimit) {
  std::string buffer(size, ' ');
  std::uint16_t pos = 0;
  WriteLambdaTerm(term, pos, buffer);
  return buffer.substr(0, pos);
}

// Fully parenthesised structure: an application as "(F A)", a binder atom
// as "^x".
inline std::string Describe(const TermNode* t) {
  if (t == nullptr) return "none";
  if (t->kind == TermKind::Atom) return (t->isBinder ? "^" : "") + std::string(1, t->symbol);
  return "(" + Describe(t->functionPart) + " " + Describe(t->argumentPart) + ")";
}

// Every step of `step` on `term`, each as "R TERM", until it makes none or
// after `limit` steps; `end` gets the outcome of the last step tried.
inline std::vector<std::string> Steps(TermNode* term, StepOperation step, int limit = 1000,
                                      StepOutcome* end = nullptr) {
  std::vector<std::string> lines;
  while (static_cast<int>(lines.size()) < limit) {
    const StepResult result = step(term);
    if (end != nullptr) *end = result.outcome;
    if (!result.Made()) break;
    lines.push_back(std::string(1, result.rule) + " " + Written(term));
  }
  return lines;
}

}  // namespace cltutor::testing
