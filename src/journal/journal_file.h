// The journal on the disk: "lab.txt" read for showing, and a result recorded
// into it through "fikt", under the journal's lock. No screen: what the
// recording shows while it waits is the caller's.
#pragma once

#include <cstdint>
#include <functional>

#include "journal/journal_format.h"

namespace cltutor {

// Bytes of "lab.txt" read at most: a journal of seven rows needs far fewer.
inline constexpr std::size_t kJournalReadLimit = 64 * 1024;

inline constexpr unsigned kJournalPatienceMs = 3000;
inline constexpr unsigned kJournalRetryMs = 50;

// Opens and reads "lab.txt". A file operation that fails stops the program
// (files/file_access.h), a missing journal too.
JournalReading ReadJournalFile();

// What recording asks of its caller while another tutor holds the lock.
struct JournalWait {
  std::function<void(unsigned ms)> pause;  // waits `ms` milliseconds
  // Told true once the wait has lasted kJournalPatienceMs, false when the
  // lock is had after that.
  std::function<void(bool waiting)> patience;
};

enum class JournalRecording : std::uint8_t {
  Recorded,  // "lab.txt" rewritten (with the result, when it ranks)
  ReadOnly,  // its user may not write it: left as it is
  Refused,   // it does not read as rows: left byte for byte as it is
};

struct RecordingOutcome {
  JournalRecording result = JournalRecording::Recorded;
  JournalReading reading;  // the journal as it was read
};

// Enters the result into the journal when it ranks among the seven best and
// rewrites "lab.txt": the new journal is written to "fikt" whole and on the
// disk before it is renamed over "lab.txt", so that a whole journal exists at
// every moment; it keeps the permission bits of the one it replaces.
//
// Tutors that share a directory record one at a time: each holds the
// exclusive lock of "lab.txt" from its reading to the rename, so that no
// result is lost and no two write "fikt" at once. A tutor that held the lock
// before may have put a new journal in place meanwhile: then that one is
// opened and read.
RecordingOutcome RecordInJournal(const JournalEntry& entry, const JournalWait& wait);

}  // namespace cltutor
