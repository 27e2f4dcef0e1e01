#include "terms/term_model.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "terms/engine_messages.h"
#include "terms/engine_state.h"

namespace cltutor {

namespace {

TermStore& Store() { return *engine::State().store; }
engine::CombinatorTable& Table() { return engine::State().combinators; }

void RefuseForLackOfNodes() {
  Store().exhausted = true;
  ShowEngineError(engine_error::kStoreFull, "");
}

}  // namespace

void InitTermStore() {
  engine::State().store = std::make_unique<TermStore>();
  engine::State().store->serial = engine::NextStoreSerial();
}

TermNode* NewNode() {
  TermStore& store = Store();
  if (store.used >= kTermStoreCapacity) {
    RefuseForLackOfNodes();
    return nullptr;
  }
  TermNode* n = &store.nodes[store.used++];
  *n = TermNode{};
  return n;
}

TermNode* MakeAtom(char symbol, bool binder) {
  TermNode* n = NewNode();
  if (n == nullptr) return nullptr;
  n->symbol = symbol;
  n->isBinder = binder;
  return n;
}

TermNode* MakeApplication(TermNode* functionPart, TermNode* argumentPart) {
  TermNode* n = NewNode();
  if (n == nullptr) return nullptr;
  n->kind = TermKind::Application;
  n->functionPart = functionPart;
  n->argumentPart = argumentPart;
  return n;
}

std::uint16_t FreeNodeCount() {
  return static_cast<std::uint16_t>(kTermStoreCapacity - Store().used);
}

bool ReserveNodes(std::uint16_t count) {
  if (count <= FreeNodeCount()) return true;
  RefuseForLackOfNodes();
  return false;
}

bool TermStoreExhausted() { return Store().exhausted; }

int TermStoreIndex(const TermNode* node) {
  const TermNode* first = Store().nodes.data();
  // Compare as addresses so that a node from elsewhere is never an index.
  auto p = reinterpret_cast<std::uintptr_t>(node);
  auto lo = reinterpret_cast<std::uintptr_t>(first);
  auto hi = reinterpret_cast<std::uintptr_t>(first + kTermStoreCapacity);
  if (p < lo || p >= hi) return -1;
  return static_cast<int>(node - first);
}

TermStoreMark MarkTermStore() { return {.used = Store().used, .store = Store().serial}; }

void ReleaseTermNodes(TermStoreMark mark) {
  TermStore& store = Store();
  if (mark.store == store.serial && mark.used < store.used) store.used = mark.used;
}

TermNode* CopySharedTerm(const TermNode* term) {
  if (term == nullptr || TermStoreIndex(term) < 0) return nullptr;
  TermStore& store = Store();
  // The store nodes the term reaches, each once, in the order first met.
  constexpr std::int16_t kUnreached = -1;
  std::array<std::int16_t, kTermStoreCapacity> copyOf;
  copyOf.fill(kUnreached);
  std::vector<int> order;
  std::vector<const TermNode*> pending{term};
  while (!pending.empty()) {
    const TermNode* n = pending.back();
    pending.pop_back();
    const int index = TermStoreIndex(n);
    if (index < 0) continue;
    auto& place = copyOf[static_cast<std::size_t>(index)];
    if (place != kUnreached) continue;
    place = static_cast<std::int16_t>(store.used + order.size());
    order.push_back(index);
    pending.push_back(n->argumentPart);
    pending.push_back(n->functionPart);
  }
  if (order.size() > FreeNodeCount()) return nullptr;
  auto copied = [&](TermNode* n) {
    const int index = TermStoreIndex(n);
    if (index < 0) return n;
    return &store.nodes[static_cast<std::size_t>(copyOf[static_cast<std::size_t>(index)])];
  };
  const std::size_t first = store.used;
  for (std::size_t i = 0; i < order.size(); ++i) {
    TermNode c = store.nodes[static_cast<std::size_t>(order[i])];
    c.functionPart = copied(c.functionPart);
    c.argumentPart = copied(c.argumentPart);
    store.nodes[first + i] = c;
  }
  store.used = static_cast<std::uint16_t>(first + order.size());
  return &store.nodes[first];
}

TermNode* CompactTermAbove(TermStoreMark mark, TermNode* term) {
  TermStore& store = Store();
  if (mark.used >= store.used) return term;
  // The new place of each node above the mark that the term reaches, -1 for
  // one it does not reach; the nodes in the order they were first met.
  constexpr std::int16_t kUnreached = -1;
  std::array<std::int16_t, kTermStoreCapacity> moved;
  moved.fill(kUnreached);
  std::vector<int> order;
  // The reached nodes below the mark: they stay, but a step may have linked
  // them to nodes above it, and those links follow the nodes they name.
  std::vector<int> staying;
  std::vector<bool> seenBelow(mark.used, false);
  std::vector<const TermNode*> pending{term};
  while (!pending.empty()) {
    const TermNode* n = pending.back();
    pending.pop_back();
    const int index = TermStoreIndex(n);
    if (index < 0) continue;  // none, or a node outside the store
    if (index < mark.used) {
      if (seenBelow[static_cast<std::size_t>(index)]) continue;
      seenBelow[static_cast<std::size_t>(index)] = true;
      staying.push_back(index);
    } else {
      auto& place = moved[static_cast<std::size_t>(index)];
      if (place != kUnreached) continue;
      place = static_cast<std::int16_t>(mark.used + order.size());
      order.push_back(index);
    }
    pending.push_back(n->argumentPart);
    pending.push_back(n->functionPart);
  }
  auto relocated = [&](TermNode* n) {
    const int index = TermStoreIndex(n);
    if (index < mark.used) return n;
    return &store.nodes[static_cast<std::size_t>(moved[static_cast<std::size_t>(index)])];
  };
  // Copied out first: a node's new place may be the old place of another.
  std::vector<TermNode> copies;
  copies.reserve(order.size());
  for (int index : order) {
    TermNode c = store.nodes[static_cast<std::size_t>(index)];
    c.functionPart = relocated(c.functionPart);
    c.argumentPart = relocated(c.argumentPart);
    copies.push_back(c);
  }
  for (int index : staying) {
    TermNode& n = store.nodes[static_cast<std::size_t>(index)];
    n.functionPart = relocated(n.functionPart);
    n.argumentPart = relocated(n.argumentPart);
  }
  TermNode* top = relocated(term);
  for (std::size_t i = 0; i < copies.size(); ++i) store.nodes[mark.used + i] = copies[i];
  store.used = static_cast<std::uint16_t>(mark.used + copies.size());
  return top;
}

void InitCombinators() {
  Table() = engine::CombinatorTable{};
  TermNode* a = MakeBodyArgument(1);
  TermNode* b = MakeBodyArgument(2);
  TermNode* c = MakeBodyArgument(3);
  TermNode* ac = MakeBodyApplication(a, c);
  TermNode* bc = MakeBodyApplication(b, c);
  TermNode* ab = MakeBodyApplication(a, b);
  AddCombinator('B', 3, MakeBodyApplication(a, bc));   // a(bc)
  AddCombinator('C', 3, MakeBodyApplication(ac, b));   // acb
  AddCombinator('S', 3, MakeBodyApplication(ac, bc));  // ac(bc)
  AddCombinator('W', 2, MakeBodyApplication(ab, b));   // abb
  AddCombinator('I', 1, a);                            // a
  AddCombinator('K', 2, a);                            // a
}

TermNode* MakeBodyArgument(std::uint16_t number) {
  TermNode& n = Table().bodyNodes.emplace_back();
  n.argNumber = number;
  return &n;
}

TermNode* MakeBodyConstant(char symbol) {
  TermNode& n = Table().bodyNodes.emplace_back();
  n.isConstant = true;
  n.argNumber = static_cast<unsigned char>(symbol);
  return &n;
}

TermNode* MakeBodyApplication(TermNode* functionPart, TermNode* argumentPart) {
  TermNode& n = Table().bodyNodes.emplace_back();
  n.kind = TermKind::Application;
  n.functionPart = functionPart;
  n.argumentPart = argumentPart;
  return &n;
}

void AddCombinator(char name, std::uint16_t arity, TermNode* body) {
  engine::CombinatorTable& table = Table();
  CombinatorEntry& e = table.entries.emplace_back();
  e.name = name;
  e.arity = arity;
  e.body = body;
  e.next = table.head;
  table.head = &e;
}

bool FindCombinator(char name, const CombinatorEntry*& entry) {
  for (const CombinatorEntry* e = Table().head; e != nullptr; e = e->next) {
    if (e->name == name) {
      entry = e;
      return true;
    }
  }
  entry = nullptr;
  return false;
}

const CombinatorEntry* FirstCombinator() { return Table().head; }

void ResetEngine() { engine::Reset(); }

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
