// The one-row key-help texts of the topic screens' KeyLine windows, and the
// KeyLine that several topic screens share. Each text clears the current
// window (the caller has selected its KeyLine) and writes on row 1.
#pragma once

#include <cstdint>

#include "basics/language.h"
#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/kit/key_line_question.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

// Clears the current window and writes the text at its column on row 1.
void WriteKeyHelpText(const KeyLineText& help, Language language);
// The arrow glyphs down and up at their columns of row 1.
void PutKeyArrows(int downColumn, int upColumn);

void WriteEditKeyHelp(Language language);
// The EditKeyHelp of a topic without a mode menu: the same, without F1.
void WriteEditKeyHelpWithoutF1(Language language);
void WriteAnswerKeyHelp(Language language);
void WriteListKeyHelp(Language language);
void WritePatternKeyHelp(Language language);

// The framed KeyLine of the topic screens: row 22, up to column 70, single
// frame, white on blue; screens differ in its first column.
constexpr WindowSpec FramedKeyLine(std::uint16_t left) { return Box({left, 22, 70, 22}, {}); }

}  // namespace cltutor
