#include "terms/abstraction.h"

#include <bitset>

namespace cltutor {

namespace {

// How the search for a step ended.
using Search = StepOutcome;

// Nodes of the store already searched in vain during one search: a term
// with shared parts is searched node by node, not as its whole tree.
using Searched = std::bitset<kTermStoreCapacity>;

// True the first time a node of the store is met, and for every node from elsewhere.
bool FirstVisit(const TermNode* node, Searched& searched) {
  const int index = TermStoreIndex(node);
  if (index < 0) return true;
  if (searched[static_cast<std::size_t>(index)]) return false;
  searched[static_cast<std::size_t>(index)] = true;
  return true;
}

// Inside out: the argument part first, then the function part, then the node.
TermNode* Innermost(TermNode* term, Searched& searched) {
  if (term == nullptr || term->kind == TermKind::Atom || !FirstVisit(term, searched)) return nullptr;
  TermNode* found = Innermost(term->argumentPart, searched);
  if (found == nullptr) found = Innermost(term->functionPart, searched);
  if (found != nullptr) return found;
  return IsLambda(term) && term->argumentPart != nullptr ? term : nullptr;
}

bool Occurs(char x, const TermNode* term, Searched& searched) {
  while (term != nullptr && FirstVisit(term, searched)) {
    if (term->kind == TermKind::Atom) return term->symbol == x;
    if (Occurs(x, term->argumentPart, searched)) return true;
    term = term->functionPart;
  }
  return false;
}

// Room for a rule is taken before the term changes (ReserveNodes); after it
// every node the rule makes is there.

// node = lx.M becomes K M.
Search RuleK(TermNode* node, char& rule) {
  if (!ReserveNodes(1)) return Search::StoreFull;
  node->functionPart = MakeAtom('K');
  rule = 'K';
  return Search::Made;
}

// node = lx.x becomes I.
Search RuleI(TermNode* node, char& rule) {
  node->kind = TermKind::Atom;
  node->symbol = 'I';
  node->isBinder = false;
  node->functionPart = nullptr;
  node->argumentPart = nullptr;
  rule = 'I';
  return Search::Made;
}

// node = lx.PQ becomes S(lx.P)(lx.Q), the binder shared by both lambdas.
Search RuleS(TermNode* node, char& rule) {
  if (!ReserveNodes(3)) return Search::StoreFull;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  TermNode* lambdaP = MakeApplication(binder, m->functionPart);
  node->functionPart = MakeApplication(MakeAtom('S'), lambdaP);
  m->functionPart = binder;
  rule = 'S';
  return Search::Made;
}

// node = lx.PQ becomes C(lx.P)Q.
Search RuleC(TermNode* node, char& rule) {
  if (!ReserveNodes(2)) return Search::StoreFull;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  TermNode* p = m->functionPart;
  TermNode* q = m->argumentPart;
  node->functionPart = MakeApplication(MakeAtom('C'), m);
  node->argumentPart = q;
  m->argumentPart = p;
  m->functionPart = binder;
  rule = 'C';
  return Search::Made;
}

// node = lx.PQ becomes BP(lx.Q).
Search RuleB(TermNode* node, char& rule) {
  if (!ReserveNodes(2)) return Search::StoreFull;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  node->functionPart = MakeApplication(MakeAtom('B'), m->functionPart);
  m->functionPart = binder;
  rule = 'B';
  return Search::Made;
}

Search ApplyIKS(TermNode* node, char& rule) {
  char x = node->functionPart->symbol;
  TermNode* m = node->argumentPart;
  if (!OccursIn(x, m)) return RuleK(node, rule);
  if (m->kind == TermKind::Atom) return RuleI(node, rule);
  return RuleS(node, rule);
}

Search ApplyIBCS(TermNode* node, char& rule) {
  char x = node->functionPart->symbol;
  TermNode* m = node->argumentPart;
  if (m->kind == TermKind::Atom) return m->symbol == x ? RuleI(node, rule) : RuleK(node, rule);
  bool inP = OccursIn(x, m->functionPart);
  bool inQ = OccursIn(x, m->argumentPart);
  if (inP && inQ) return RuleS(node, rule);
  if (inP) return RuleC(node, rule);
  if (inQ) return RuleB(node, rule);
  return RuleK(node, rule);
}

using Rules = Search (*)(TermNode*, char&);

StepResult RunStep(TermNode* term, Rules apply) {
  StepResult result;
  TermNode* lambda = InnermostLambda(term);
  if (lambda != nullptr) result.outcome = apply(lambda, result.rule);
  return result;
}

}  // namespace

bool IsLambda(const TermNode* node) {
  const TermNode* f = node->functionPart;
  return f != nullptr && f->kind == TermKind::Atom && f->isBinder;
}

TermNode* InnermostLambda(TermNode* term) {
  Searched searched;
  return Innermost(term, searched);
}

bool OccursIn(char x, const TermNode* term) {
  Searched searched;
  return Occurs(x, term, searched);
}

StepResult AbstractStepIKS(TermNode* term) { return RunStep(term, ApplyIKS); }

StepResult AbstractStepIBCS(TermNode* term) { return RunStep(term, ApplyIBCS); }

}  // namespace cltutor
