// The fields of a topic screen where answers are typed and definitions shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "basics/text_rows.h"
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

// A text in a field of `width` characters: padded with blanks, or, when
// longer, its first width - 1 characters and the cut mark.
std::string FieldText(std::string_view text, std::size_t width);

// A term's lambda form in a field of `width` characters, blank-padded. A
// longer term is cut (the writer reports the overflow) and ends with the
// cut mark. `cut`, when given, tells whether it was.
std::string TermFieldText(const TermNode* term, std::size_t width, bool* cut = nullptr);

// Clears row `row` of the current window, then writes the combinator's
// definition (name, argument letters, " = ", body) in a blank-padded field of
// `width` characters at `column`; a longer definition ends with the cut mark.
void WriteDefinitionField(const CombinatorEntry& entry, int column, int row, std::size_t width);

}  // namespace cltutor
