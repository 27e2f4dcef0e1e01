// The one-row key-help texts of the KeyLine windows. Each clears the current
// window (the caller has selected its KeyLine) and writes its texts on row 1.
#pragma once

#include "shell/lesson_state.h"

namespace cltutor {

void WriteIntroKeyHelp();  // Russian only: shown before the language is chosen
void WriteMenuKeyHelp(Language language);
void WriteEditKeyHelp(Language language);
void WriteAnswerKeyHelp(Language language);
void WriteListKeyHelp(Language language);
void WritePatternKeyHelp(Language language);

}  // namespace cltutor
