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

namespace {

// The store nodes a term reaches: those at or above `from` each once, in the
// order first met, each with its place in a block that starts at `start`;
// those below `from` listed apart, as they stay where they are.
struct ReachedNodes {
  static constexpr std::int16_t kUnreached = -1;
  std::uint16_t from = 0;
  std::array<std::int16_t, kTermStoreCapacity> placeOf{};
  std::vector<int>& order;
  std::vector<int>& below;

  ReachedNodes(const TermNode* term, std::uint16_t first, std::size_t start)
      : from(first), order(engine::State().reach.order), below(engine::State().reach.below) {
    engine::ReachLists& lists = engine::State().reach;
    order.clear();
    below.clear();
    placeOf.fill(kUnreached);
    std::vector<bool>& seenBelow = lists.seenBelow;
    seenBelow.assign(from, false);
    std::vector<const TermNode*>& pending = lists.pending;
    pending.assign(1, term);
    while (!pending.empty()) {
      const TermNode* n = pending.back();
      pending.pop_back();
      const int index = TermStoreIndex(n);
      if (index < 0) continue;  // none, or a node outside the store
      if (index < from) {
        if (seenBelow[static_cast<std::size_t>(index)]) continue;
        seenBelow[static_cast<std::size_t>(index)] = true;
        below.push_back(index);
      } else {
        auto& place = placeOf[static_cast<std::size_t>(index)];
        if (place != kUnreached) continue;
        place = static_cast<std::int16_t>(start + order.size());
        order.push_back(index);
      }
      pending.push_back(n->argumentPart);
      pending.push_back(n->functionPart);
    }
  }

  // Where a link goes once the reached nodes are in their block.
  TermNode* Placed(TermNode* n) const {
    const int index = TermStoreIndex(n);
    if (index < from) return n;
    return &Store().nodes[static_cast<std::size_t>(placeOf[static_cast<std::size_t>(index)])];
  }

  // The node at `index` with its links to the block's places.
  TermNode Relinked(int index) const {
    TermNode c = Store().nodes[static_cast<std::size_t>(index)];
    c.functionPart = Placed(c.functionPart);
    c.argumentPart = Placed(c.argumentPart);
    return c;
  }
};

}  // namespace

TermNode* CopySharedTerm(const TermNode* term) {
  if (term == nullptr || TermStoreIndex(term) < 0) return nullptr;
  TermStore& store = Store();
  const ReachedNodes reached(term, 0, store.used);
  if (reached.order.size() > FreeNodeCount()) return nullptr;
  const std::size_t first = store.used;
  for (std::size_t i = 0; i < reached.order.size(); ++i)
    store.nodes[first + i] = reached.Relinked(reached.order[i]);
  store.used = static_cast<std::uint16_t>(first + reached.order.size());
  return &store.nodes[first];
}

TermNode* CompactTermAbove(TermStoreMark mark, TermNode* term) {
  TermStore& store = Store();
  if (mark.used >= store.used) return term;
  // A step may have linked the reached nodes below the mark to nodes above
  // it: those links follow the nodes they name.
  const ReachedNodes reached(term, mark.used, mark.used);
  // Copied out first: a node's new place may be the old place of another.
  std::vector<TermNode>& copies = engine::State().reach.copies;
  copies.clear();
  for (int index : reached.order) copies.push_back(reached.Relinked(index));
  for (int index : reached.below) store.nodes[static_cast<std::size_t>(index)] = reached.Relinked(index);
  TermNode* top = reached.Placed(term);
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
  table.byName[static_cast<unsigned char>(name)] = &e;
}

bool FindCombinator(char name, const CombinatorEntry*& entry) {
  entry = Table().byName[static_cast<unsigned char>(name)];
  return entry != nullptr;
}

const CombinatorEntry* FirstCombinator() { return Table().head; }

void ResetEngine() { engine::Reset(); }

bool TermsEqual(const TermNode* a, const TermNode* b) {
  // Iterates down the left spine and recurses into arguments only; a shared
  // node compared with itself is equal without a walk.
  while (true) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->kind == TermKind::Atom)
      return b->kind == TermKind::Atom && a->symbol == b->symbol && a->isBinder == b->isBinder;
    if (b->kind != TermKind::Application) return false;
    if (!TermsEqual(a->argumentPart, b->argumentPart)) return false;
    a = a->functionPart;
    b = b->functionPart;
  }
}

}  // namespace cltutor
