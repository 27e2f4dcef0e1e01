// One visit of the combinator-properties screen, shared by its definition
// and reduction parts, and the drawing both of them use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "basics/fixed_text.h"
#include "screen/line_editor.h"
#include "terms/term_model.h"
#include "topics/combinator_study/combinator_study_screen.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/topic_frame.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/topic_run.h"

namespace cltutor::combinator_study {

// A definition, an expression or an answer as typed (NUL-padded).
using Field = FixedText<kFieldSize>;

struct Visit : TopicRun<Role, kScreen.size()> {
  std::uint16_t definedInSeries = 0;  // definitions accepted in this series, 0 to 3
  MistakeNote mistake{};  // under the rule in the MessageWindow
  // A refused definition as typed, offered again with the cursor at its fault.
  Field refused{};
  std::optional<std::size_t> refusedAt = std::nullopt;
  // The MessageWindow holds the judgement of the last answer or expression
  // (a reader's message, a rule) rather than a help text.
  bool judged = false;
};

// Selects the window, clears it and writes the lines in the lesson language.
void ShowLines(Window window, const ByLanguage<PlacedLines>& lines, Language language);
void SetColours(std::uint8_t fore, std::uint8_t back);
// The 17 blanks of an input at column 2 of `row`, in the colours in force;
// the cursor is put back to column 2.
void BlankInput(int row);
// Edits the field at the cursor with the cursor shown, from `position` of
// the text: Esc leaves the topic, F1 runs the screen's mode menu.
void EditField(Visit& visit, Field& field, std::size_t position = 0);

// The judgement in the MessageWindow goes when the next answer or expression
// is given; a help text there stays.
void ClearJudgement(Visit& visit);

// Reduces the expression in the AnswerWindow, one row a step, at most six
// steps, in the mode in force at each step; then waits for a key.
void ReduceExpression(Visit& visit, TermNode* expression);

}  // namespace cltutor::combinator_study
