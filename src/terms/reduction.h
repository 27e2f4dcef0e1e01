// Combinator definitions and weak reduction.
//
// ReduceStep contracts the leftmost-outermost redex in place: the redex node
// is overwritten with the contractum, whose arguments are shared, not copied.
// Every step first makes sure the store holds the nodes it needs; when it
// does not, the step shows error 1, changes nothing and says StoreFull.
#pragma once

#include <cstdint>
#include <span>

#include "terms/step_result.h"
#include "terms/term_model.h"

namespace cltutor {

// Reads one definition ("Gxyz=x(yz)", blanks already removed) at pos and adds
// it to the table. Definition errors (5 to 11, 13) are shown and give false,
// the table unchanged; for a name already in the table (7) the whole buffer
// is blanked and the existing definition written into it. An invalid symbol
// and errors while reading the body abort as the reader does (AnswerPointJump).
// The name l is refused with error 6: a term could never refer to it.
bool DefineCombinator(std::span<char> text, std::uint16_t& pos);
// Walks the left spine: -1 when its head is no combinator, the number of
// arguments still missing when the head has too few, 0 when there is a redex:
// then `redex` is the head applied to exactly `arity` arguments, `entry` the
// head's entry, and the argument slots hold the arguments.
std::int16_t CollectArguments(TermNode* term, TermNode*& redex, const CombinatorEntry*& entry);
// The argument slots filled by the last CollectArguments: slot i - 1 holds
// argument i.
std::span<TermNode* const> ArgumentSlots();
// The contractum of `body` for the arguments in the slots: new nodes for its
// applications and constants, the argument terms themselves for its argument
// atoms. When the store lacks the nodes: error 1, nothing taken, nullptr.
TermNode* InstantiateBody(const TermNode* body);
// Nodes InstantiateBody takes for a body: one per application and per constant.
std::uint16_t BodyCost(const TermNode* body);
// A redex node and the entry of its head combinator.
struct Redex {
  TermNode* node = nullptr;  // none when the term has no redex
  const CombinatorEntry* entry = nullptr;
};
// The leftmost-outermost redex, the one ReduceStep contracts; the argument
// slots then hold its arguments. Changes nothing.
Redex FindRedex(TermNode* term);
// One normal-order step, its rule the combinator contracted; NoStep when the
// term (or an absent term) has no redex.
StepResult ReduceStep(TermNode* term);

}  // namespace cltutor
