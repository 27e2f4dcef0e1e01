/*
 * Keeps the one engine record; the serial counter stands outside it, so a reset cannot rewind it.
 */
#include "terms/engine_state.h"

namespace cltutor::engine {

namespace {
EngineState state;
std::uint32_t storesMade = 0;
}  // namespace

EngineState& State() { return state; }

void Reset() {
  state = EngineState{};
  state.store->serial = NextStoreSerial();
}

std::uint32_t NextStoreSerial() { return ++storesMade; }

}  // namespace cltutor::engine
