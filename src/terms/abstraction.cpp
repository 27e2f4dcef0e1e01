#include "terms/abstraction.h"

namespace cltutor {

namespace {

enum class Search { None, Done, Refused };

// Room for a rule is taken before the term changes; after ReserveNodes every
// NewNode of the rule succeeds.
TermNode* NewAtomOf(char symbol) {
  TermNode* n = NewNode();
  n->symbol = symbol;
  return n;
}

TermNode* NewApplicationOf(TermNode* f, TermNode* a) {
  TermNode* n = NewNode();
  n->kind = TermKind::Application;
  n->functionPart = f;
  n->argumentPart = a;
  return n;
}

bool IsLambda(const TermNode* node) {
  const TermNode* f = node->functionPart;
  return f != nullptr && f->kind == TermKind::Atom && f->isBinder;
}

// node = lx.M becomes K M.
Search RuleK(TermNode* node, char& rule) {
  if (!ReserveNodes(1)) return Search::Refused;
  node->functionPart = NewAtomOf('K');
  rule = 'K';
  return Search::Done;
}

// node = lx.x becomes I.
Search RuleI(TermNode* node, char& rule) {
  node->kind = TermKind::Atom;
  node->symbol = 'I';
  node->isBinder = false;
  node->functionPart = nullptr;
  node->argumentPart = nullptr;
  rule = 'I';
  return Search::Done;
}

// node = lx.PQ becomes S(lx.P)(lx.Q), the binder shared by both lambdas.
Search RuleS(TermNode* node, char& rule) {
  if (!ReserveNodes(3)) return Search::Refused;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  TermNode* lambdaP = NewApplicationOf(binder, m->functionPart);
  node->functionPart = NewApplicationOf(NewAtomOf('S'), lambdaP);
  m->functionPart = binder;
  rule = 'S';
  return Search::Done;
}

// node = lx.PQ becomes C(lx.P)Q.
Search RuleC(TermNode* node, char& rule) {
  if (!ReserveNodes(2)) return Search::Refused;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  TermNode* p = m->functionPart;
  TermNode* q = m->argumentPart;
  node->functionPart = NewApplicationOf(NewAtomOf('C'), m);
  node->argumentPart = q;
  m->argumentPart = p;
  m->functionPart = binder;
  rule = 'C';
  return Search::Done;
}

// node = lx.PQ becomes BP(lx.Q).
Search RuleB(TermNode* node, char& rule) {
  if (!ReserveNodes(2)) return Search::Refused;
  TermNode* binder = node->functionPart;
  TermNode* m = node->argumentPart;
  node->functionPart = NewApplicationOf(NewAtomOf('B'), m->functionPart);
  m->functionPart = binder;
  rule = 'B';
  return Search::Done;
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

// Inside out: the argument part first, then the function part, then the node.
Search Step(TermNode* node, char& rule, Rules apply) {
  if (node == nullptr || node->kind == TermKind::Atom) return Search::None;
  Search s = Step(node->argumentPart, rule, apply);
  if (s == Search::None) s = Step(node->functionPart, rule, apply);
  if (s != Search::None) return s;
  if (!IsLambda(node) || node->argumentPart == nullptr) return Search::None;
  return apply(node, rule);
}

bool RunStep(TermNode* term, char& rule, Rules apply) {
  SetLastStepRefused(false);
  Search s = Step(term, rule, apply);
  if (s == Search::Refused) SetLastStepRefused(true);
  return s == Search::Done;
}

}  // namespace

bool OccursIn(char x, const TermNode* term) {
  while (term != nullptr) {
    if (term->kind == TermKind::Atom) return term->symbol == x;
    if (OccursIn(x, term->argumentPart)) return true;
    term = term->functionPart;
  }
  return false;
}

bool AbstractStepIKS(TermNode* term, char& rule) { return RunStep(term, rule, ApplyIKS); }

bool AbstractStepIBCS(TermNode* term, char& rule) { return RunStep(term, rule, ApplyIBCS); }

}  // namespace cltutor
