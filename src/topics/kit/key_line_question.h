// Texts written on a screen's KeyLine, and the one-key question asked there
// ("More Tasks ? Y"): the proposed answer is shown, the key pressed is
// written over it, and only the proposed letter itself means yes.
#pragma once

#include "basics/language.h"
#include "screen/screen_services.h"

namespace cltutor {

// A text on row 1 of a KeyLine, at a column that depends on the language.
struct KeyLineText {
  ByLanguage<int> column;
  Bilingual text;
};

// Selects the KeyLine, clears it and writes the text.
void WriteOnKeyLine(Window keyLine, const KeyLineText& text, Language language);

struct KeyLineQuestion {
  KeyLineText question;
  ByLanguage<int> answerColumn;
  Bilingual answer;  // one character: the letter that means yes
};

// Writes the question and the proposed letter, puts the cursor back on the
// letter, waits for a key and writes its character over the letter. True
// when that character is the letter; an extended key (its second code
// dropped) or any other character is false. The KeyLine stays current.
bool AnswersYes(Window keyLine, const KeyLineQuestion& question, Language language);

}  // namespace cltutor
