// What the fuzz targets share: the engine tests' helpers (a fresh engine,
// readings that catch the reader's jump as the topics do, the written form),
// a check that stops the run (and so makes libFuzzer keep the input) when an
// expectation fails, and walks over terms that may share their parts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "terms/term_model.h"
#include "terms/term_test_support.h"

namespace cltutor::fuzz {

using testing::FreshEngine;
using testing::Read;
using testing::ReadOutcome;
using testing::Written;

// Aborts with the reason when `holds` is false.
inline void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "expectation failed: %s\n", what);
  std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every node of a term once, shared parts included (reduction shares the
// arguments it copies, so a term may be a graph with many paths).
inline std::vector<const TermNode*> NodesOf(const TermNode* term) {
  std::vector<const TermNode*> nodes;
  std::unordered_set<const TermNode*> seen;
  std::vector<const TermNode*> pending = {term};
  while (!pending.empty()) {
    const TermNode* t = pending.back();
    pending.pop_back();
    if (t == nullptr || !seen.insert(t).second) continue;
    nodes.push_back(t);
    if (t->kind == TermKind::Application) {
      pending.push_back(t->functionPart);
      pending.push_back(t->argumentPart);
    }
  }
  return nodes;
}

inline bool HasBinder(const TermNode* term) {
  for (const TermNode* t : NodesOf(term))
    if (t->kind == TermKind::Atom && t->isBinder) return true;
  return false;
}

// The writer puts no parentheses around a lambda in function position, so
// such a term does not read back as itself.
inline bool HasLambdaInFunctionPosition(const TermNode* term) {
  for (const TermNode* t : NodesOf(term)) {
    if (t->kind != TermKind::Application) continue;
    const TermNode* f = t->functionPart;
    if (f != nullptr && f->kind == TermKind::Application && f->functionPart != nullptr &&
        f->functionPart->kind == TermKind::Atom && f->functionPart->isBinder)
      return true;
  }
  return false;
}

}  // namespace cltutor::fuzz
