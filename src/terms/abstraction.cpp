#include "terms/abstraction.h"

namespace cltutor {

namespace {

// How the search for a step ended.
using Search = StepOutcome;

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

// Inside out: the argument part first, then the function part, then the node.
TermNode* InnermostLambda(TermNode* term) {
  if (term == nullptr || term->kind == TermKind::Atom) return nullptr;
  TermNode* found = InnermostLambda(term->argumentPart);
  if (found == nullptr) found = InnermostLambda(term->functionPart);
  if (found != nullptr) return found;
  return IsLambda(term) && term->argumentPart != nullptr ? term : nullptr;
}

bool OccursIn(char x, const TermNode* term) {
  while (term != nullptr) {
    if (term->kind == TermKind::Atom) return term->symbol == x;
    if (OccursIn(x, term->argumentPart)) return true;
    term = term->functionPart;
  }
  return false;
}

StepResult AbstractStepIKS(TermNode* term) { return RunStep(term, ApplyIKS); }

StepResult AbstractStepIBCS(TermNode* term) { return RunStep(term, ApplyIBCS); }

}  // namespace cltutor
