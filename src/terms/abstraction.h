// Bracket abstraction, one rule at a time, over I, K, S and over I, B, C, S.
//
// A step eliminates the innermost lambda, the rightmost first among lambdas
// side by side, rewriting the term in place (the top node stays the same
// node). It says NoStep when the term holds no lambda, and StoreFull when the
// store lacks the nodes the rule needs (error 1 shown, the term unchanged).
#pragma once

#include "terms/step_result.h"
#include "terms/term_model.h"

namespace cltutor {

// True when the application node is a lambda: its function part a binder atom.
bool IsLambda(const TermNode* node);
// The lambda a step eliminates: the innermost, the rightmost first among
// lambdas side by side; nullptr when the term holds none.
TermNode* InnermostLambda(TermNode* term);
// True when some atom of the term, a binder included, has this symbol.
bool OccursIn(char x, const TermNode* term);
// lx.M: x not in M -> K M (rule K); M the atom x -> I; M = P Q -> S(lx.P)(lx.Q).
StepResult AbstractStepIKS(TermNode* term);
// lx.M: M the atom x -> I; x in P and Q -> S(lx.P)(lx.Q); only in P ->
// C(lx.P)Q; only in Q -> BP(lx.Q). When x does not occur in M no rule of the
// basis fits (the basis only represents lambdas that use their variable); the
// step then gives K M with rule K, the one sound translation, so that the
// translation always ends.
StepResult AbstractStepIBCS(TermNode* term);

}  // namespace cltutor
