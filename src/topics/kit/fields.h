// The fields of a topic screen where answers are typed and definitions shown.
#pragma once

#include <cstddef>

#include "terms/term_model.h"

namespace cltutor {

// Writes `width` blanks from column, row of the current window, in the
// colours in force, and puts the cursor back at their start: an empty field.
void BlankField(int column, int row, int width);

// Writes the combinator's definition (name, argument letters, " = ", body)
// in a blank-padded field of `width` characters at column, row of the
// current window.
void WriteDefinitionField(const CombinatorEntry& entry, int column, int row, std::size_t width);

}  // namespace cltutor
