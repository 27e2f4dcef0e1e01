// The results journal on the screen: the table of the seven best results as
// the introduction shows it, and the recording of a result at the end with
// the notices it may need. The file and its format are journal/.
#pragma once

#include <array>
#include <cstdint>

#include "basics/language.h"
#include "journal/journal_file.h"

namespace cltutor {

// Clears the current window and draws the journal as a table at column 40
// from row 3: a row of name and score per result, framed in single lines.
// An empty journal draws nothing; a journal that does not read as rows shows
// the rows before its fault. A missing "lab.txt" stops the program.
void ShowJournal();

// Records the result into the journal (RecordInJournal). A tutor that waits
// longer than kJournalPatienceMs for the journal's lock says so in a window,
// in `language`, and keeps waiting; the wait goes through the screen's delay
// (a screen must be started then). A journal that its user may not write, or
// that does not read as rows, is left as it is, and a window in `language`
// says why the result is not recorded, until a key is pressed; with `plain`
// the window of a journal that does not read is left out (the journal is
// left as it is all the same).
void RecordResult(std::array<char, 8> name, std::int16_t score, Language language = Language::English,
                  bool plain = false);

}  // namespace cltutor
