/*
 * Compares terms as trees, as seen letters or as a row of letters, and builds small temporary
 * terms to compare with. The comparisons and walks draw on the caller's Visits, so one budget runs
 * through a whole diagnosis; once it is spent they return false or stop short, and a caller must
 * ask Spent() to tell that from a real difference. Scratch terms borrow nodes of the terms they
 * come from, so they are valid only while those terms stand and until Clear() lets the slots be
 * reused.
 */
#include "terms/diagnosis_match.h"

#include <bitset>
#include <string_view>

#include "basics/cp866.h"

namespace cltutor::diagnosis {

namespace {

// The look-alike letters and the Latin letters they are read as, side by side.
constexpr std::string_view kCyrillic = "авекмнорстухАВЕКМНОРСТУХ"_cp866;
// A letter is read by its index in both strings, so they must keep the same order: the capital А
// at index 12 gives 'A'. A small letter may map to a Latin capital: both в (index 1) and В (index
// 13) give 'B'.
constexpr std::string_view kLatin = "aBekMHopcTyxABEKMHOPCTYX";
static_assert(kCyrillic.size() == kLatin.size());

// The atoms of a term from left to right, a binder among them.
class LetterWalk {
 public:
  explicit LetterWalk(const TermNode* term) {
    if (term != nullptr) pending_.push_back(term);
  }
  // The next atom; nullptr at the end, or when the budget is spent.
  const TermNode* Next(Visits& visits) {
    while (!pending_.empty() && visits.Spend()) {
      const TermNode* n = pending_.back();
      pending_.pop_back();
      if (n->kind == TermKind::Atom) return n;
      // The argument part goes on the stack first so that the function part comes off first: a(bc)
      // gives a, b, c, just as (ab)c does.
      if (n->argumentPart != nullptr) pending_.push_back(n->argumentPart);
      if (n->functionPart != nullptr) pending_.push_back(n->functionPart);
    }
    return nullptr;
  }

 private:
  std::vector<const TermNode*> pending_;
};

// Both letters go through SeenAs, so a look-alike matches in either direction. The function part
// is compared before the argument part, which makes the pair kept in `typed` and `meant` the
// leftmost one.
bool EqualSeen(const TermNode* a, const TermNode* b, Visits& visits, char& typed, char& meant) {
  while (visits.Spend()) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr || a->kind != b->kind) return false;
    if (a->kind == TermKind::Atom) {
      if (SeenAs(a->symbol) != SeenAs(b->symbol)) return false;
      if (a->symbol != b->symbol && typed == 0) {
        typed = a->symbol;
        meant = b->symbol;
      }
      return true;
    }
    if (!EqualSeen(a->functionPart, b->functionPart, visits, typed, meant)) return false;
    a = a->argumentPart;
    b = b->argumentPart;
  }
  return false;
}

}  // namespace

bool Equal(const TermNode* a, const TermNode* b, Visits& visits) {
  while (visits.Spend()) {
    // One shared node, or two null parts, needs no descent, which saves visits on shared subterms.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->kind == TermKind::Atom) return b->kind == TermKind::Atom && a->symbol == b->symbol;
    if (b->kind != TermKind::Application) return false;
    if (!Equal(a->argumentPart, b->argumentPart, visits)) return false;
    a = a->functionPart;
    b = b->functionPart;
  }
  return false;
}

char SeenAs(char c) {
  const std::size_t at = kCyrillic.find(c);
  return at == std::string_view::npos ? c : kLatin[at];
}

bool EqualAsSeen(const TermNode* answer, const TermNode* expected, Visits& visits, char& typed,
                 char& meant) {
  typed = 0;
  meant = 0;
  // Terms that match letter for letter give false here, since no look-alike was found. The two
  // outputs may be set even when the result is false.
  return EqualSeen(answer, expected, visits, typed, meant) && typed != 0;
}

bool SameLetters(const TermNode* a, const TermNode* b, Visits& visits) {
  LetterWalk left(a), right(b);
  while (true) {
    const TermNode* x = left.Next(visits);
    const TermNode* y = right.Next(visits);
    // Must come before the null test: a walk out of budget also returns nullptr, and two walks cut
    // short would pass for two equal ends.
    if (visits.Spent()) return false;
    if (x == nullptr || y == nullptr) return x == y;
    if (x->symbol != y->symbol || x->isBinder != y->isBinder) return false;
  }
}

const TermNode* Scratch::Atom(char symbol, bool binder) {
  if (used_ >= kCapacity) return nullptr;
  TermNode& n = nodes_[used_++];
  n = TermNode{};
  n.symbol = symbol;
  n.isBinder = binder;
  return &n;
}

const TermNode* Scratch::Apply(const TermNode* functionPart, const TermNode* argumentPart) {
  if (used_ >= kCapacity || functionPart == nullptr || argumentPart == nullptr) return nullptr;
  TermNode& n = nodes_[used_++];
  n = TermNode{};
  n.kind = TermKind::Application;
  // Scratch terms are only read: the parts they share are never changed.
  n.functionPart = const_cast<TermNode*>(functionPart);
  n.argumentPart = const_cast<TermNode*>(argumentPart);
  return &n;
}

// Arguments are put in by pointer, not copied: for the body ac(bc) both places of c hold the same
// node, and only three applications are taken from the scratch. A nullptr from any part passes up
// through Apply.
const TermNode* Scratch::Instantiate(const TermNode* body,
                                     std::span<const TermNode* const> arguments) {
  if (body == nullptr) return nullptr;
  if (body->kind == TermKind::Application)
    return Apply(Instantiate(body->functionPart, arguments),
                 Instantiate(body->argumentPart, arguments));
  if (body->isConstant) return Atom(static_cast<char>(body->argNumber));
  // Argument numbers start at 1, so 1 picks arguments[0]; a 0 wraps to a huge index and gives
  // nullptr.
  const std::size_t index = body->argNumber - 1u;
  return index < arguments.size() ? arguments[index] : nullptr;
}

std::vector<const TermNode*> DistinctNodes(const TermNode* term, Visits& visits) {
  std::vector<const TermNode*> nodes;
  std::bitset<kTermStoreCapacity> met;
  std::vector<const TermNode*> pending;
  if (term != nullptr) pending.push_back(term);
  while (!pending.empty() && visits.Spend()) {
    const TermNode* n = pending.back();
    pending.pop_back();
    const int index = TermStoreIndex(n);
    if (index >= 0) {
      // A shared node can wait on the stack more than once, so the test is made when it is taken
      // off; the repeat still costs a visit.
      if (met[static_cast<std::size_t>(index)]) continue;
      met[static_cast<std::size_t>(index)] = true;
    }
    nodes.push_back(n);
    if (n->kind != TermKind::Application) continue;
    if (n->argumentPart != nullptr) pending.push_back(n->argumentPart);
    if (n->functionPart != nullptr) pending.push_back(n->functionPart);
  }
  return nodes;
}

}  // namespace cltutor::diagnosis
