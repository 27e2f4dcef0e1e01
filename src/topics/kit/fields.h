// The fields of a topic screen where answers are typed and definitions shown.
#pragma once

#include <cstddef>

#include "screen/screen_services.h"
#include "terms/term_model.h"

namespace cltutor {

// Writes `width` blanks from column, row of the current window, in the
// colours in force, and puts the cursor back at their start: an empty field.
void BlankField(int column, int row, int width);

// Clears a window that shows the judgement of an answer, when the next answer
// is given or a new exercise begins, so that a message never stands beside
// an answer it did not judge. The current window stays current.
void ClearMessageWindow(Window window);

// Writes the combinator's definition (name, argument letters, " = ", body)
// in a blank-padded field of `width` characters at column, row of the
// current window.
void WriteDefinitionField(const CombinatorEntry& entry, int column, int row, std::size_t width);

}  // namespace cltutor
