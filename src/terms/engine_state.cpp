#include "terms/engine_state.h"

namespace cltutor::engine {

namespace {
EngineState state;
}  // namespace

EngineState& State() { return state; }

void Reset() { state = EngineState{}; }

}  // namespace cltutor::engine
