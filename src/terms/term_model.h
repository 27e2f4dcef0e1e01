// The term tree, the pool its nodes come from, and the table of known
// combinators.
//
// A term is a tree (after reduction: a graph with shared subterms) of
// TermNode. An application has exactly two parts and groups to the left.
// A lambda  lx.M  is an Application whose functionPart is an Atom with
// isBinder set; several variables nest to the right.
//
// Term nodes come from one TermStore of 1000 nodes, made anew by
// InitTermStore at each topic start; a pointer into an old store must not be
// used after a new one is made. Within a visit the store is used as a stack:
// a topic marks it before it reads something short-lived (an answer, a
// definition, an exercise) and releases back to the mark when that is done
// with, so only what must last holds nodes. Combinator bodies do not come
// from the store: they belong to the CombinatorTable and live until the next
// InitCombinators.
#pragma once

#include <array>
#include <cstdint>

namespace cltutor {

enum class TermKind : std::uint8_t { Atom = 0, Application = 1 };

struct TermNode {
  TermKind kind = TermKind::Atom;
  char symbol = 0;             // the atom's character (CP866)
  bool isBinder = false;       // the atom is the variable of a lambda
  std::uint16_t argNumber = 0; // bodies only: argument position (1 = first),
                               // or for a constant the character code
  TermNode* functionPart = nullptr;
  TermNode* argumentPart = nullptr;
  bool isConstant = false;     // bodies only: a constant atom, not an argument
};

inline constexpr std::uint16_t kTermStoreCapacity = 1000;
inline constexpr std::uint16_t kMaxArity = 10;

struct TermStore {
  std::array<TermNode, kTermStoreCapacity> nodes{};
  std::uint16_t used = 0;
  bool exhausted = false;  // a NewNode or a step was refused for lack of nodes
  std::uint32_t serial = 0;  // tells this store from the ones made before it
};

// --- The store ---------------------------------------------------------------

// Makes a fresh store of 1000 free nodes, replacing the previous one; clears
// the exhausted mark.
void InitTermStore();
// The next free node, cleared. When none is left: shows engine error 1,
// marks the store exhausted and returns nullptr (no node is handed out).
TermNode* NewNode();
// The one way to make term nodes: an atom, or the application of f to a.
// nullptr (after error 1) when the store is full.
TermNode* MakeAtom(char symbol, bool binder = false);
TermNode* MakeApplication(TermNode* functionPart, TermNode* argumentPart);
// Nodes still free in the current store.
std::uint16_t FreeNodeCount();
// Room check done before a term is changed: true when `count` nodes are
// free. Otherwise shows engine error 1, marks the store exhausted and
// returns false; nothing is taken.
bool ReserveNodes(std::uint16_t count);
// True once a NewNode or a step was refused for lack of nodes since the last
// InitTermStore.
bool TermStoreExhausted();
// Index of a node in the current store, or -1 when it is not one of its nodes.
int TermStoreIndex(const TermNode* node);

// A point in the store's use: every node taken after it can be given back.
struct TermStoreMark {
  std::uint16_t used = 0;
  std::uint32_t store = 0;  // the serial of the store the mark was taken in
};
TermStoreMark MarkTermStore();
// Gives back every node taken since the mark; pointers to them must not be
// used afterwards. A mark from before the last InitTermStore, or one above
// the present use, changes nothing.
void ReleaseTermNodes(TermStoreMark mark);

// Gives back every node above the mark that `term` no longer reaches: the
// nodes it reaches there move down to lie right above the mark, in the order
// of a walk from the top, their sharing kept, and the term's top node is
// returned (it moves too when it lies above the mark). Nodes below the mark
// stay where they are; those the term reaches have their links to moved
// nodes made to follow them. Every other pointer to a node above the mark is
// invalid afterwards. Takes no node and shows no message.
TermNode* CompactTermAbove(TermStoreMark mark, TermNode* term);

// A copy of the term in fresh nodes of the store, its sharing kept (a node
// reached twice is copied once); nodes outside the store are not copied but
// referred to. nullptr, with nothing taken and no message, when the free
// nodes cannot hold it.
TermNode* CopySharedTerm(const TermNode* term);

// Gives back, when it ends, every node taken during its life.
class TermStoreScope {
 public:
  TermStoreScope() : mark_(MarkTermStore()) {}
  ~TermStoreScope() { ReleaseTermNodes(mark_); }
  TermStoreScope(const TermStoreScope&) = delete;
  TermStoreScope& operator=(const TermStoreScope&) = delete;

 private:
  TermStoreMark mark_;
};

// --- The combinator table ------------------------------------------------------

struct CombinatorEntry {
  char name = 0;
  std::uint16_t arity = 0;          // 1 to 10
  CombinatorEntry* next = nullptr;  // the next older entry
  TermNode* body = nullptr;         // argument atoms and constant atoms
};

// Empties the table (earlier definitions are forgotten) and adds B, C, S, W,
// I, K in this order, so the list reads K, I, W, S, C, B from its head. The
// six bodies share their three argument atoms and compound parts.
void InitCombinators();
// Body nodes, owned by the table (outside the TermStore): an argument atom
// (1 = first argument), a constant atom, an application.
TermNode* MakeBodyArgument(std::uint16_t number);
TermNode* MakeBodyConstant(char symbol);
TermNode* MakeBodyApplication(TermNode* functionPart, TermNode* argumentPart);
// Puts a new entry at the head of the list; tests nothing.
void AddCombinator(char name, std::uint16_t arity, TermNode* body);
// The first entry from the head with this name.
bool FindCombinator(char name, const CombinatorEntry*& entry);
// The newest entry, for walking the list through `next`; nullptr when empty.
const CombinatorEntry* FirstCombinator();

// Structural equality: kind, symbol and the binder mark, so that a lambda's
// variable is never equal to a free atom of the same letter; two absent terms
// are equal.
bool TermsEqual(const TermNode* a, const TermNode* b);

// The whole engine as at program start: a fresh store, an empty table, no
// recorded error and no message hook.
void ResetEngine();

}  // namespace cltutor
