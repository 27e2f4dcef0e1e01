// The journal's file format. "lab.txt" holds the seven best results, highest
// first, one row a line, in CP866 with CR LF ends: the name in characters 1
// to 8 (blank-filled), blanks up to character 11, then the score as decimal
// text of 1 to 3 characters.
//
// A journal is read as tolerantly as the exercise file: lines end with CR
// LF, LF or CR, blank lines are skipped, blanks at a line's end dropped, and
// a file in UTF-8 is turned into CP866 where CP866 has its characters. A
// journal that still does not read as rows of a name and a score is refused
// whole, so that it is never rewritten and no row of it is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

inline constexpr std::string_view kJournalFile = "lab.txt";
inline constexpr std::string_view kNewJournalFile = "fikt";

inline constexpr std::size_t kJournalRows = 7;
// Scores are recorded within these limits, so that they fit three characters.
inline constexpr std::int16_t kLowestJournalScore = -99;
inline constexpr std::int16_t kHighestJournalScore = 999;
// Row layout, counted from 0.
inline constexpr std::size_t kJournalNameWidth = 8;
inline constexpr std::size_t kJournalScoreStart = 11;
inline constexpr std::size_t kJournalScoreWidth = 3;

struct JournalEntry {
  std::string Name;       // CP866, at most 8 characters, no blanks at its end
  std::string ScoreText;  // "-" and digits, or digits, at most 3; empty counts as 0
  bool operator==(const JournalEntry&) const = default;
};

struct JournalTable {
  std::vector<JournalEntry> Entries;  // at most kJournalRows, in the file's order
  bool operator==(const JournalTable&) const = default;
};

// Why a journal does not read as rows.
enum class JournalFault : std::uint8_t {
  None,
  LongLine,          // a line longer than a row
  LongName,          // characters 9 to 11 not blank: a name longer than 8
  NoNumber,          // what stands after the name is no number
  ScoreOutOfRange,   // a number beyond -99 to 999
  ControlCharacter,  // a control character (a tab, a NUL) in a line
  TooManyRows,       // more than seven rows
  TooLarge,          // the file goes on past what a journal can hold
  AfterFileEnd,      // bytes after a Ctrl-Z, which ends the file where it stands
};

struct JournalReading {
  JournalTable Table;  // a refused journal: the rows before its fault
  JournalFault Fault = JournalFault::None;
  std::uint32_t FaultLine = 0;  // the file line of the fault, from 1; 0 for a fault of the whole file
  bool Readable() const { return Fault == JournalFault::None; }
  bool operator==(const JournalReading&) const = default;
};

// The journal in `bytes`, the whole file as the file facility reads it.
JournalReading ReadJournalText(std::string_view bytes);

// The score of an entry as a number.
long EntryScore(const JournalEntry& entry);
// The entry of a result: the name up to its first NUL, at most 8 characters,
// control characters made blanks; the score held within -99 and 999.
JournalEntry ResultEntry(std::string_view name, std::int16_t score);
// Puts the entry after every entry of a score at least as high; when the
// table is full, the last entry falls out, or the new one is not kept.
void PlaceResult(JournalTable& table, const JournalEntry& entry);
// The table as the file holds it: CP866 rows with CR LF ends.
std::string JournalText(const JournalTable& table);

}  // namespace cltutor
