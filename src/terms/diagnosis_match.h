// The comparisons a diagnosis makes, each bounded by one budget of node
// visits, and the scratch nodes of the terms it compares with: a contractum
// or a rule's result built over the nodes of the term it comes from. Only
// the diagnosis uses this header.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "terms/term_model.h"

namespace cltutor::diagnosis {

// Node visits of one diagnosis, for its comparisons, walks and steps.
inline constexpr std::uint32_t kVisitBudget = 60000;

// The visits a diagnosis may still make; once spent, every comparison fails.
class Visits {
 public:
  bool Spend(std::uint32_t count = 1) {
    if (left_ < count) {
      left_ = 0;
      spent_ = true;
      return false;
    }
    left_ -= count;
    return true;
  }
  bool Spent() const { return spent_; }

 private:
  std::uint32_t left_ = kVisitBudget;
  bool spent_ = false;
};

// Structural equality as TermsEqual, within the budget.
bool Equal(const TermNode* a, const TermNode* b, Visits& visits);

// The Latin letter a Cyrillic look-alike is read as; any other character itself.
char SeenAs(char c);
// Equal once every look-alike letter is read as its Latin letter; `typed`
// and `meant` get the first pair of letters that differ in `answer` and
// `expected`.
bool EqualAsSeen(const TermNode* answer, const TermNode* expected, Visits& visits, char& typed,
                 char& meant);
// The same letters in the same order, a binder matching a binder only.
bool SameLetters(const TermNode* a, const TermNode* b, Visits& visits);

// Term nodes outside the store for the terms a diagnosis compares with; they
// point into the term they come from and are only read.
class Scratch {
 public:
  static constexpr std::size_t kCapacity = 256;
  // nullptr once the scratch is full, or for a missing part.
  const TermNode* Atom(char symbol, bool binder = false);
  const TermNode* Apply(const TermNode* functionPart, const TermNode* argumentPart);
  // The body of a combinator with its argument atoms standing for `arguments`.
  const TermNode* Instantiate(const TermNode* body, std::span<const TermNode* const> arguments);
  void Clear() { used_ = 0; }

 private:
  std::array<TermNode, kCapacity> nodes_{};
  std::size_t used_ = 0;
};

// What the answer holds at the places of the target node in `before`.
struct Places {
  std::uint32_t changed = 0;  // places the answer holds a changed form
  std::uint32_t kept = 0;     // places the answer holds the target unchanged
};

// True when the answer is `before` with the target read, at each of its
// places in the tree, either as a changed form (`changed` accepts the
// answer's term there) or unchanged.
template <typename Changed>
bool MatchAtPlaces(const TermNode* a, const TermNode* b, const TermNode* target, Changed& changed,
                   Visits& visits, Places& places) {
  while (visits.Spend()) {
    if (b == target) {
      if (a != nullptr && changed(a)) {
        ++places.changed;
        return true;
      }
      if (!Equal(a, b, visits)) return false;
      ++places.kept;
      return true;
    }
    if (a == nullptr || b == nullptr) return a == b;
    if (b->kind == TermKind::Atom) return a->kind == TermKind::Atom && a->symbol == b->symbol;
    if (a->kind != TermKind::Application) return false;
    if (!MatchAtPlaces(a->argumentPart, b->argumentPart, target, changed, visits, places))
      return false;
    a = a->functionPart;
    b = b->functionPart;
  }
  return false;
}

// The nodes of a term, each of the store's nodes once (a node from
// elsewhere as often as it is met), within the budget.
std::vector<const TermNode*> DistinctNodes(const TermNode* term, Visits& visits);

}  // namespace cltutor::diagnosis
