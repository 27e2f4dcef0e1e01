// The journal's file on any "lab.txt": the first eight bytes are the name,
// the next two the score, the rest the journal's bytes, recorded into in a
// directory of its own. A journal that does not read as rows is left byte for
// byte; one that reads is rewritten as its rows with the result placed, in
// rows of name, blanks and score, CR LF each, that read back as the same
// table; "fikt" is gone either way.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "exercise_file/exercise_file_text.h"
#include "fuzz/fuzz_scratch.h"
#include "fuzz/fuzz_support.h"
#include "journal/journal_file.h"

namespace cltutor::fuzz {
namespace {

// Every row CR LF ended, of 11 to 14 characters, none of them a line or file end.
void ExpectWrittenRows(const std::string& bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    Expect(end != std::string::npos, "every row ends in CR LF");
    const std::string row = bytes.substr(start, end - start);
    Expect(row.size() >= 11 && row.size() <= 14, "a row is a name, blanks to 11 characters and a score");
    Expect(row.find_first_of(std::string("\r\n\x1a\0", 4)) == std::string::npos, "no line end within a row");
    start = end + 2;
  }
}

const JournalWait kNoWait{.pause = [](unsigned) { Expect(false, "no other tutor holds the lock"); },
                          .patience = [](bool) {}};

void Record(const JournalEntry& entry) {
  const std::string before = FileBytes("lab.txt");
  const RecordingOutcome outcome = RecordInJournal(entry, kNoWait);
  Expect(!std::filesystem::exists("fikt"), "the temporary file is gone");
  const std::string after = FileBytes("lab.txt");
  // A Ctrl-Z ends the file; a journal with bytes after it is refused.
  const std::size_t end = std::min(before.find('\x1a'), before.size());
  if (end + 1 < before.size())
    Expect(outcome.reading.Fault == JournalFault::AfterFileEnd, "bytes after a Ctrl-Z are kept");
  else
    Expect(outcome.reading == ReadJournalText(before.substr(0, end)) || outcome.reading.Fault == JournalFault::TooLarge,
           "the file is read as its bytes are");
  if (outcome.result == JournalRecording::Refused) {
    Expect(after == before, "a refused journal stays byte for byte");
    return;
  }
  Expect(outcome.result == JournalRecording::Recorded, "a journal in the scratch directory is writable");
  ExpectWrittenRows(after);
  JournalTable expected = outcome.reading.Table;
  PlaceResult(expected, entry);
  const JournalReading again = ReadJournalText(after);
  Expect(again.Readable(), "the written journal reads");
  // CP866 bytes that all happen to form UTF-8 of characters CP866 has (a
  // box character and two letters) are read as UTF-8, as the exercise
  // file's are; CP866 names of letters alone never are.
  if (TakeExerciseFileText(after).Form.Utf8) return;
  Expect(again.Table == expected, "the written journal is the rows read with the result placed");
}

}  // namespace

void RunOne(const std::uint8_t* data, std::size_t size) {
  const InScratchDirectory scratch;
  std::array<char, 8> name{};
  std::int16_t score = 0;
  std::string_view rest = AsText(data, size);
  std::memcpy(name.data(), rest.data(), std::min(rest.size(), name.size()));
  rest.remove_prefix(std::min(rest.size(), name.size()));
  if (rest.size() >= 2) {
    score = static_cast<std::int16_t>(static_cast<std::uint8_t>(rest[0]) | static_cast<std::uint8_t>(rest[1]) << 8);
    rest.remove_prefix(2);
  }
  WriteBytes("lab.txt", rest);
  const std::string_view nameText(name.data(), name.size());
  Record(ResultEntry(nameText, score));
  Record(ResultEntry(nameText, static_cast<std::int16_t>(score - 1)));
}

}  // namespace cltutor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cltutor::fuzz::RunOne(data, size);
  return 0;
}
