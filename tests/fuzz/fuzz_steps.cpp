// Reduction and abstraction steps, a bounded number of each, on whatever
// reads: a step is made, or there is none (then there is none the next time
// either, and an abstraction leaves no lambda), or the store lacks the nodes
// (then the term is unchanged). An abstraction ends within a bound that the
// store's size sets, and its combinator term reduces like any other.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "terms/abstraction.h"
#include "terms/reduction.h"

namespace cltutor::fuzz {
namespace {

constexpr int kReductionSteps = 200;
// Every rule but I takes nodes from the store, and I removes a lambda.
constexpr int kAbstractionSteps = 3 * kTermStoreCapacity;

// Makes up to `limit` steps; true when the operation came to its end (no
// step left, or the store full) within them.
bool Steps(TermNode* term, StepOperation step, int limit, bool abstraction) {
  for (int i = 0; i < limit; ++i) {
    const std::string before = Written(term);
    const StepResult result = step(term);
    if (result.Made()) continue;
    if (result.outcome == StepOutcome::StoreFull) {
      Expect(Written(term) == before, "a step refused for lack of nodes changes nothing");
      Expect(TermStoreExhausted(), "a refused step marks the store exhausted");
      return true;
    }
    Expect(!step(term).Made(), "no step is no step the next time too");
    if (abstraction) Expect(!HasBinder(term), "an abstraction ends with no lambda left");
    return true;
  }
  return false;
}

void Translate(std::string_view text, StepOperation step) {
  FreshEngine();
  const ReadOutcome r = Read(text);
  if (r.aborted || r.term == nullptr) return;
  Expect(Steps(r.term, step, kAbstractionSteps, true), "an abstraction ends");
  if (!TermStoreExhausted()) Steps(r.term, ReduceStep, kReductionSteps, false);
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  FreshEngine();
  const ReadOutcome r = Read(text);
  if (r.aborted || r.term == nullptr) return;
  Steps(r.term, ReduceStep, kReductionSteps, false);
  Translate(text, AbstractStepIKS);
  Translate(text, AbstractStepIBCS);
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
