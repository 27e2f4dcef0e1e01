#include "journal/journal_file.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/file_access.h"

namespace cltutor {

namespace {

JournalReading WholeFileFault(JournalFault fault) {
  JournalReading reading;
  reading.Fault = fault;
  return reading;
}

// The file's bytes up to a Ctrl-Z, read as a journal. Bytes after the Ctrl-Z
// would be lost by a rewrite, so such a journal is refused; a Ctrl-Z as the
// last byte, as old editors leave it, is not.
JournalReading ReadJournal(TextFile& file) {
  file.LimitReading(kJournalReadLimit);
  const std::string bytes = file.ReadRest();
  if (file.ReadLimitMet()) return WholeFileFault(JournalFault::TooLarge);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file.Name(), error);
  if (!error && size > bytes.size() + 1) return WholeFileFault(JournalFault::AfterFileEnd);
  return ReadJournalText(bytes);
}

// Waits until this tutor holds the journal's lock.
void WaitForLock(TextFile& file, const JournalWait& wait) {
  bool told = false;
  for (unsigned waited = 0; file.TryLock() == TextFile::Lock::Busy; waited += kJournalRetryMs) {
    if (waited >= kJournalPatienceMs && !told) {
      told = true;
      wait.patience(true);
    }
    wait.pause(kJournalRetryMs);
  }
  if (told) wait.patience(false);
}

TextFile OpenLockedJournal(const JournalWait& wait) {
  for (;;) {
    TextFile file = TextFile::Open(kJournalFile);
    WaitForLock(file, wait);
    if (file.StillNamed()) return file;
  }
}

void WriteJournal(const JournalTable& table, const TextFile& journal) {
  TextFile file = TextFile::Create(kNewJournalFile);
  file.TakeModeOf(journal);
  file.WriteText(JournalText(table));
  file.Flush();
  file.Close();
  RenameFile(kNewJournalFile, kJournalFile);
  SyncCurrentDirectory();
}

}  // namespace

JournalReading ReadJournalFile() {
  TextFile file = TextFile::Open(kJournalFile);
  JournalReading reading = ReadJournal(file);
  file.Close();
  return reading;
}

RecordingOutcome RecordInJournal(const JournalEntry& entry, const JournalWait& wait) {
  TextFile journal = OpenLockedJournal(wait);
  RecordingOutcome outcome;
  // A journal its user may not write is left as it is, protection and all.
  if (!journal.Writable()) {
    outcome.result = JournalRecording::ReadOnly;
    return outcome;
  }
  outcome.reading = ReadJournal(journal);
  if (!outcome.reading.Readable()) {
    outcome.result = JournalRecording::Refused;
    return outcome;
  }
  JournalTable table = outcome.reading.Table;
  PlaceResult(table, entry);
  WriteJournal(table, journal);
  journal.Close();  // and so the lock, once the new journal is in place
  return outcome;
}

}  // namespace cltutor
