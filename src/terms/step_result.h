// What one reduction step or one abstraction step did to a term.
#pragma once

#include <cstdint>

namespace cltutor {

struct TermNode;

enum class StepOutcome : std::uint8_t {
  Made,       // the term was changed in place by one step
  NoStep,     // the term has no redex (or no lambda) left
  StoreFull,  // a step was due but the store lacked its nodes: error 1 shown, term unchanged
};

struct StepResult {
  StepOutcome outcome = StepOutcome::NoStep;
  char rule = 0;  // the combinator or rule letter of the step made

  constexpr bool Made() const { return outcome == StepOutcome::Made; }
};

// The shape shared by ReduceStep and the abstraction steps.
using StepOperation = StepResult (*)(TermNode* term);

}  // namespace cltutor
