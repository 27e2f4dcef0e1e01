#include "topics/kit/key_wait.h"

namespace cltutor {

namespace {

constexpr std::uint8_t kEnter = 13, kEsc = 27;

bool EndsWaitOnly(KeyPress key) {
  if (key.ch == 0) return key.scan == scan::F1;
  return key.ch == kEnter || key.ch == kEsc;
}

}  // namespace

void TypedAhead::Keep(KeyPress key) {
  key_.reset();
  if (EndsWaitOnly(key)) return;
  key_ = key;
  readsAt_ = KeyReadCount();
}

std::optional<KeyPress> TypedAhead::Take() {
  std::optional<KeyPress> key;
  if (key_ && readsAt_ == KeyReadCount()) key = key_;
  key_.reset();
  return key;
}

KeyPress WaitForAnyKey() { return WaitForKey(); }

}  // namespace cltutor
