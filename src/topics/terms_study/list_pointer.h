// The ListPointer of the terms study: a light green line inside the
// FrameWindow from the selected list item up and over to the first row of
// the AnswerWindow.
#pragma once

#include <cstdint>

#include "screen/screen_services.h"

namespace cltutor::terms_study {

// Draws (shown true) or erases with blanks the pointer for 0-based `item`:
// "<───────────┘" at `column`, row item + 9; "┌────────────" at column + 12,
// row 3; "│" at column + 12 on rows 4 to item + 8. Columns and rows are those
// of the inside of `frame`, which is left selected.
void DrawListPointer(Window frame, int column, std::uint16_t item, bool shown);

}  // namespace cltutor::terms_study
