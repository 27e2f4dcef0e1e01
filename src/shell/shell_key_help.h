// The key-help texts of the shell's KeyLine: the introduction's, shown in
// Russian before the language is chosen, and the menus'. Each clears the
// current window (the KeyLine) and writes on row 1.
#pragma once

#include "basics/language.h"

namespace cltutor {

void WriteIntroKeyHelp();
void WriteMenuKeyHelp(Language language);

}  // namespace cltutor
