/*
 * Waits for a key while a prompt stands in for the key help, and can hold a key over for the next
 * edit. A held key is valid only as long as the count of keys read has not moved on.
 */
#include "topics/kit/key_wait.h"

#include <vector>

#include "basics/cp866.h"
#include "topics/kit/key_line_question.h"

namespace cltutor {

namespace {

constexpr KeyLineText kAnyKeyGoesOn = {
    {20, 12}, {"Press any key to go on", "Для продолжения нажмите любую клавишу"_cp866}};

constexpr std::uint8_t kEnter = 13, kEsc = 27;

bool EndsWaitOnly(KeyPress key) {
  if (key.ch == 0) return key.scan == scan::F1;
  return key.ch == kEnter || key.ch == kEsc;
}

}  // namespace

void TypedAhead::Keep(KeyPress key) {
  // Dropped first, so a key that only ends the wait also discards one kept earlier.
  key_.reset();
  if (EndsWaitOnly(key)) return;
  key_ = key;
  readsAt_ = KeyReadCount();
}

std::optional<KeyPress> TypedAhead::Take() {
  std::optional<KeyPress> key;
  if (key_ && readsAt_ == KeyReadCount()) key = key_;
  // Cleared even when the key is stale, so it cannot turn up in a later edit.
  key_.reset();
  return key;
}

KeyPress WaitForAnyKey(Window keyLine, Language language) {
  if (!keyLine) return WaitForKey();
  // Window and cursor are noted before WriteOnKeyLine, which selects the key line and moves the
  // cursor.
  const Window current = CurrentWindow();
  const int column = CursorColumn();
  const int row = CursorRow();
  std::vector<Cell> help(static_cast<std::size_t>(InnerWidth(keyLine)));
  ReadCells(keyLine, 1, 1, help);
  WriteOnKeyLine(keyLine, kAnyKeyGoesOn, language);
  SelectWindow(current);
  MoveCursor(column, row);
  const KeyPress key = WaitForKey();
  WriteCells(keyLine, 1, 1, help);
  SelectWindow(current);
  MoveCursor(column, row);
  return key;
}

}  // namespace cltutor
