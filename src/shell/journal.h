// The results journal: the seven best results, highest first, kept in
// "lab.txt" in the current directory. One row per line: the name in
// characters 1 to 8 (blank-filled), blanks up to character 11, the score as
// decimal text from character 12 (1 to 3 characters), CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "basics/language.h"

namespace cltutor {

inline constexpr std::string_view kJournalFile = "lab.txt";

inline constexpr int kJournalRows = 7;
// Scores are recorded within these limits, so that they fit three characters.
inline constexpr std::int16_t kLowestJournalScore = -99;
inline constexpr std::int16_t kHighestJournalScore = 999;

struct JournalEntry {
  std::array<char, 8> Name{};       // as read from the file; no end mark when full
  std::array<char, 3> ScoreText{};  // NUL-padded; no end mark when full
};

struct JournalTable {
  std::array<JournalEntry, kJournalRows> Entries{};
  int Count = 0;  // entries read, 0 to 7
};

// Clears the current window and draws the journal as a table at column 40
// from row 3: a row of name and score per result, framed in single lines.
// An empty journal draws nothing. A missing "lab.txt" stops the program.
void ShowJournal();

// Enters the result into the journal when it ranks among the seven best (after
// every row of an equal score) and rewrites "lab.txt" through "fikt": the new
// journal is written to "fikt" whole and on the disk before it is renamed
// over "lab.txt", so that a whole journal exists at every moment. `name` ends
// at its first NUL; `score` is recorded within -99 and 999.
//
// Tutors that share a directory record one at a time: each holds the
// exclusive lock of "lab.txt" from its reading to the rename, so that no
// result is lost and no two write "fikt" at once. One that waits longer than
// kJournalPatienceMs says so in a window, in `language`, and keeps waiting;
// the wait goes through the screen's delay (a screen must be started then).
// The new journal keeps the permission bits of the one it replaces; a journal
// that its user may not write is left as it is, and a window in `language`
// says that the result is not recorded, until a key is pressed.
void RecordResult(std::array<char, 8> name, std::int16_t score, Language language = Language::English);

inline constexpr unsigned kJournalPatienceMs = 3000;
inline constexpr unsigned kJournalRetryMs = 50;

}  // namespace cltutor
