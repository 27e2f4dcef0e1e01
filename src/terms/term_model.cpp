#include "terms/term_model.h"

#include <deque>
#include <memory>

#include "terms/engine_messages.h"

namespace cltutor {

namespace {

std::unique_ptr<TermStore> store = std::make_unique<TermStore>();
bool lastStepRefused = false;

// Table entries and body nodes; deques keep their addresses stable.
std::deque<CombinatorEntry> entries;
std::deque<TermNode> bodyNodes;
CombinatorEntry* tableHead = nullptr;

TermNode* BodyArgument(std::uint16_t number) {
  TermNode* n = NewBodyNode();
  n->argNumber = number;
  return n;
}

TermNode* BodyApply(TermNode* f, TermNode* a) {
  TermNode* n = NewBodyNode();
  n->kind = TermKind::Application;
  n->functionPart = f;
  n->argumentPart = a;
  return n;
}

}  // namespace

void InitTermStore() {
  store = std::make_unique<TermStore>();
  lastStepRefused = false;
}

TermNode* NewNode() {
  if (store->used >= kTermStoreCapacity) {
    store->exhausted = true;
    ShowEngineError(1, "");
    return nullptr;
  }
  TermNode* n = &store->nodes[store->used++];
  *n = TermNode{};
  return n;
}

std::uint16_t FreeNodeCount() {
  return static_cast<std::uint16_t>(kTermStoreCapacity - store->used);
}

bool ReserveNodes(std::uint16_t count) {
  if (count <= FreeNodeCount()) return true;
  store->exhausted = true;
  ShowEngineError(1, "");
  return false;
}

bool TermStoreExhausted() { return store->exhausted; }

bool LastStepRefused() { return lastStepRefused; }

void SetLastStepRefused(bool refused) { lastStepRefused = refused; }

int TermStoreIndex(const TermNode* node) {
  const TermNode* first = store->nodes.data();
  // Compare as addresses so that a node from elsewhere is never an index.
  auto p = reinterpret_cast<std::uintptr_t>(node);
  auto lo = reinterpret_cast<std::uintptr_t>(first);
  auto hi = reinterpret_cast<std::uintptr_t>(first + kTermStoreCapacity);
  if (p < lo || p >= hi) return -1;
  return static_cast<int>(node - first);
}

void InitCombinators() {
  tableHead = nullptr;
  entries.clear();
  bodyNodes.clear();
  TermNode* a = BodyArgument(1);
  TermNode* b = BodyArgument(2);
  TermNode* c = BodyArgument(3);
  TermNode* ac = BodyApply(a, c);
  TermNode* bc = BodyApply(b, c);
  TermNode* ab = BodyApply(a, b);
  AddCombinator('B', 3, BodyApply(a, bc));   // a(bc)
  AddCombinator('C', 3, BodyApply(ac, b));   // acb
  AddCombinator('S', 3, BodyApply(ac, bc));  // ac(bc)
  AddCombinator('W', 2, BodyApply(ab, b));   // abb
  AddCombinator('I', 1, a);                  // a
  AddCombinator('K', 2, a);                  // a
}

TermNode* NewBodyNode() { return &bodyNodes.emplace_back(); }

void AddCombinator(char name, std::uint16_t arity, TermNode* body) {
  CombinatorEntry& e = entries.emplace_back();
  e.name = name;
  e.arity = arity;
  e.body = body;
  e.next = tableHead;
  tableHead = &e;
}

bool FindCombinator(char name, const CombinatorEntry*& entry) {
  for (const CombinatorEntry* e = tableHead; e != nullptr; e = e->next) {
    if (e->name == name) {
      entry = e;
      return true;
    }
  }
  entry = nullptr;
  return false;
}

const CombinatorEntry* FirstCombinator() { return tableHead; }

bool TermsEqual(const TermNode* a, const TermNode* b) {
  // Iterates down the left spine and recurses into arguments only; a shared
  // node compared with itself is equal without a walk.
  while (true) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->kind == TermKind::Atom) return b->kind == TermKind::Atom && a->symbol == b->symbol;
    if (b->kind != TermKind::Application) return false;
    if (!TermsEqual(a->argumentPart, b->argumentPart)) return false;
    a = a->functionPart;
    b = b->functionPart;
  }
}

}  // namespace cltutor
