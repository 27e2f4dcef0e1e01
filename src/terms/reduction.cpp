/*
 * Defines combinators from text and makes single reduction steps on a term whose subterms may be
 * shared. A definition is parsed, then copied into a body whose atoms are either argument numbers
 * or constants. A step searches from the outside in and from left to right, leaves the arguments
 * it finds in the slots of the engine state, builds the body from those slots and writes the
 * result over the redex node. The slots hold just the arguments collected last, so a body must be
 * instantiated before another search.
 */
#include "terms/reduction.h"

#include <array>
#include <bitset>

#include "terms/engine_messages.h"
#include "terms/engine_state.h"
#include "terms/term_reader.h"
#include "terms/term_writer.h"

namespace cltutor {

namespace {

std::array<TermNode*, kMaxArity>& Slots() { return engine::State().argumentSlots; }

// Nodes of the store already searched without finding a redex during one
// step. Contraction shares arguments, so a subterm may be met many times;
// nothing changes until the contraction, so each is searched once.
using Searched = std::bitset<kTermStoreCapacity>;

// The store has room for the whole contractum (ReserveNodes) before this runs.
TermNode* Instantiate(const TermNode* body) {
  if (body->kind == TermKind::Application)
    return MakeApplication(Instantiate(body->functionPart), Instantiate(body->argumentPart));
  if (body->isConstant) return MakeAtom(static_cast<char>(body->argNumber));
  // The argument node itself is returned, not a copy: the body xz(yz) puts the third argument into
  // the result twice as one node.
  return Slots()[body->argNumber - 1u];
}

Redex Search(TermNode* term, Searched& searched);

void MarkSearched(const TermNode* term, Searched& searched) {
  int index = TermStoreIndex(term);
  if (index >= 0) searched[static_cast<std::size_t>(index)] = true;
}

bool WasSearched(const TermNode* term, const Searched& searched) {
  int index = TermStoreIndex(term);
  return index >= 0 && searched[static_cast<std::size_t>(index)];
}

// The arguments along a spine that holds no redex, first to last. (No prefix
// of such a spine is a redex either, so only the arguments are searched.)
Redex SearchArguments(TermNode* spine, Searched& searched) {
  if (spine == nullptr || spine->kind == TermKind::Atom) return {};
  if (WasSearched(spine, searched)) return {};
  Redex r = SearchArguments(spine->functionPart, searched);
  // The function part was searched first, so in fab the search reaches a before b and the leftmost
  // redex wins.
  if (r.node == nullptr) r = Search(spine->argumentPart, searched);
  if (r.node == nullptr) MarkSearched(spine, searched);
  return r;
}

Redex Search(TermNode* term, Searched& searched) {
  if (term == nullptr || term->kind == TermKind::Atom) return {};
  if (WasSearched(term, searched)) return {};
  Redex r;
  if (CollectArguments(term, r.node, r.entry) != 0) return SearchArguments(term, searched);
  return r;
}

// A copy of a read term as a body, made outside the store: atoms whose symbol
// is names[i] become argument i + 1, the others constants.
TermNode* CopyBody(const TermNode* term, std::span<const char> names, std::uint16_t n) {
  if (term == nullptr) return nullptr;
  if (term->kind == TermKind::Application)
    return MakeBodyApplication(CopyBody(term->functionPart, names, n),
                               CopyBody(term->argumentPart, names, n));
  for (std::uint16_t i = 0; i < n && i < names.size(); ++i)
    if (names[i] == term->symbol) return MakeBodyArgument(static_cast<std::uint16_t>(i + 1));
  return MakeBodyConstant(term->symbol);
}

}  // namespace

bool DefineCombinator(std::span<char> text, std::uint16_t& pos) {
  const std::string_view view(text.data(), text.size());
  std::uint16_t len = TextLength(view);
  if (len == 0) len = 1;
  char c = NextSymbol(pos, view, len);
  if (!IsNameChar(c) || c == 'l') {
    ShowEngineError(engine_error::kNameMissing, "");
    return false;
  }
  const CombinatorEntry* existing = nullptr;
  if (FindCombinator(c, existing)) {
    pos = 0;
    for (char& ch : text) ch = ' ';
    WriteDefinition(*existing, pos, text);
    // `view` looks at the same characters as `text`, so the message now carries the existing
    // definition, which was written over the typed one.
    ShowEngineError(engine_error::kDuplicateName, view);
    return false;
  }
  const char name = c;
  std::array<char, kMaxArity> names{};
  std::uint16_t n = 0;
  while (true) {
    c = NextSymbol(pos, view, len);
    if (c == '=') break;
    if (pos >= len) {
      ShowEngineError(engine_error::kFaultyExpression, view.substr(0, TextLength(view)));
      return false;
    }
    if (!IsNameChar(c)) {
      ShowEngineError(engine_error::kInvalidArgumentName, std::string_view(&c, 1));
      return false;
    }
    if (++n > kMaxArity) {
      ShowEngineError(engine_error::kTooManyArguments, "");
      return false;
    }
    names[n - 1] = c;
    for (std::uint16_t i = 0; i + 1 < n; ++i) {
      if (names[i] == c) {
        ShowEngineError(engine_error::kDuplicateArgument, std::string_view(&c, 1));
        return false;
      }
    }
  }
  if (n == 0) {
    ShowEngineError(engine_error::kArgumentPlacesMissing, "");
    return false;
  }
  TermNode* body = ParseSequence(pos, view, kEndMarker);
  if (body == nullptr || pos != len) {
    ShowEngineError(engine_error::kInvalidTerm, "");
    return false;
  }
  // The combinator table changes only here, after all the checks, so a refused text defines
  // nothing.
  AddCombinator(name, n, CopyBody(body, names, n));
  return true;
}


// Returns how many arguments are still missing, 0 once a redex is found, or -1 if the head is no
// combinator. In Sabcd, with S of arity 3, the head gives 3 and the applications to a, b and c
// give 2, 1 and 0; redex is set at c, and the application to d passes the 0 on.
std::int16_t CollectArguments(TermNode* term, TermNode*& redex, const CombinatorEntry*& entry) {
  if (term == nullptr) return -1;
  if (term->kind == TermKind::Atom) {
    if (FindCombinator(term->symbol, entry)) return static_cast<std::int16_t>(entry->arity);
    return -1;
  }
  std::int16_t k = CollectArguments(term->functionPart, redex, entry);
  if (k <= 0) return k;
  if (k == 1) redex = term;
  // The first argument arrives with k equal to the arity: for arity 3, k = 3, 2, 1 fills slots 0,
  // 1, 2.
  Slots()[static_cast<std::size_t>(entry->arity - k)] = term->argumentPart;
  return static_cast<std::int16_t>(k - 1);
}

std::span<TermNode* const> ArgumentSlots() { return Slots(); }

TermNode* InstantiateBody(const TermNode* body) {
  if (body == nullptr) return nullptr;
  if (!ReserveNodes(BodyCost(body))) return nullptr;
  return Instantiate(body);
}

// Counts the store nodes a contractum takes: an application or a constant costs 1, an argument 0
// because it is shared. The body xz(yz) costs 3 and the body x costs 0.
std::uint16_t BodyCost(const TermNode* body) {
  if (body == nullptr) return 0;
  if (body->kind == TermKind::Application)
    return static_cast<std::uint16_t>(1 + BodyCost(body->functionPart) +
                                      BodyCost(body->argumentPart));
  return body->isConstant ? 1 : 0;
}

Redex FindRedex(TermNode* term) {
  Searched searched;
  return Search(term, searched);
}

StepResult ReduceStep(TermNode* term) {
  StepResult result;
  const Redex found = FindRedex(term);
  if (found.node == nullptr) return result;
  TermNode* r = InstantiateBody(found.entry->body);
  // Nothing in the term has been overwritten yet, so it keeps its form when the store is full.
  if (r == nullptr) {
    result.outcome = StepOutcome::StoreFull;
    return result;
  }
  TermNode* redex = found.node;
  // Overwriting the node in place, instead of relinking one parent, makes the step count at every
  // place that shares the redex.
  redex->kind = r->kind;
  if (r->kind == TermKind::Application) {
    redex->functionPart = r->functionPart;
    redex->argumentPart = r->argumentPart;
  } else {
    redex->symbol = r->symbol;
    redex->functionPart = nullptr;
    redex->argumentPart = nullptr;
  }
  result.outcome = StepOutcome::Made;
  result.rule = found.entry->name;
  return result;
}

}  // namespace cltutor
