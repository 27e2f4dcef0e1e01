// Everything the term engine keeps between calls, in one record with one
// reset. Only the engine's own modules include this header.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "terms/engine_messages.h"
#include "terms/term_model.h"

namespace cltutor::engine {

struct CombinatorTable {
  // Deques keep the addresses of entries and body nodes stable.
  std::deque<CombinatorEntry> entries;
  std::deque<TermNode> bodyNodes;
  CombinatorEntry* head = nullptr;
  // The newest entry of each name (names are single characters), so that a
  // lookup by name costs the same however many combinators are defined.
  std::array<CombinatorEntry*, 256> byName{};
};

struct MessageRecord {
  std::optional<EngineError> last;
  std::uint32_t count = 0;
  EngineMessageHook hook;
  std::uint16_t quiet = 0;  // QuietEngineMessages alive
};

// The lists a copy or a compaction of the store's nodes works with, kept
// from one to the next so that a step allocates nothing once they have grown.
struct ReachLists {
  std::vector<int> order;
  std::vector<int> below;
  std::vector<bool> seenBelow;
  std::vector<const TermNode*> pending;
  std::vector<TermNode> copies;
};

struct EngineState {
  std::unique_ptr<TermStore> store = std::make_unique<TermStore>();
  ReachLists reach;
  CombinatorTable combinators;
  MessageRecord messages;
  // The arguments of the redex the last CollectArguments found: slot i - 1
  // holds argument i.
  std::array<TermNode*, kMaxArity> argumentSlots{};
};

EngineState& State();
void Reset();
// A number no store made before has had: every new store takes one, also
// across resets, so a mark from an old store is never taken for a new one's.
std::uint32_t NextStoreSerial();

}  // namespace cltutor::engine
