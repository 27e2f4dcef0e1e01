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
// used after a new one is made. Combinator bodies do not come from the store:
// they belong to the CombinatorTable and live until the next InitCombinators.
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
};

// Makes a fresh store of 1000 free nodes, replacing the previous one; clears
// the exhausted mark.
void InitTermStore();
// The next free node, cleared. When none is left: shows engine error 1,
// marks the store exhausted and returns nullptr (no node is handed out).
TermNode* NewNode();
// Nodes still free in the current store.
std::uint16_t FreeNodeCount();
// Room check done before a term is changed: true when `count` nodes are
// free. Otherwise shows engine error 1, marks the store exhausted and
// returns false; nothing is taken.
bool ReserveNodes(std::uint16_t count);
// True once a NewNode or a step was refused for lack of nodes since the last
// InitTermStore.
bool TermStoreExhausted();
// True when the most recent ReduceStep, AbstractStepIKS or AbstractStepIBCS
// call made no step because the store had too few nodes (error 1 shown, the
// term unchanged). A caller that gets false from a step tells "no step left"
// from "store ran out" with this.
bool LastStepRefused();
void SetLastStepRefused(bool refused);  // for the step operations
// Index of a node in the current store, or -1 when it is not one of its nodes.
int TermStoreIndex(const TermNode* node);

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
// A node for a combinator body, owned by the table (outside the TermStore).
TermNode* NewBodyNode();
// Puts a new entry at the head of the list; tests nothing.
void AddCombinator(char name, std::uint16_t arity, TermNode* body);
// The first entry from the head with this name.
bool FindCombinator(char name, const CombinatorEntry*& entry);
// The newest entry, for walking the list through `next`; nullptr when empty.
const CombinatorEntry* FirstCombinator();

// Structural equality: kind and symbol only (the binder mark is not
// compared); two absent terms are equal.
bool TermsEqual(const TermNode* a, const TermNode* b);

}  // namespace cltutor
