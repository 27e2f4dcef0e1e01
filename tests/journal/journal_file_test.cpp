// The journal's format and file, with no screen: rows placed among the seven
// best after the equal scores, hand-edited journals read whole or refused
// and left byte for byte, the atomic replacement and the lock.
#include "journal/journal_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "basics/cp866.h"

#include "files/file_access.h"
#include "support/journal_rows.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::kSevenRows;
using testing::Row;
using testing::Rows;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

// A wait that never comes: no other tutor holds the lock.
const JournalWait kNoWait{.pause = [](unsigned) { FAIL() << "no wait expected"; },
                          .patience = [](bool) { FAIL() << "no wait expected"; }};

// Makes the row from the name and score and records it in the lab.txt of the current directory.
// The test fails if the recording ever has to wait.
RecordingOutcome Record(std::string_view name, std::int16_t score) {
  return RecordInJournal(ResultEntry(name, score), kNoWait);
}

// The texts before and after are the whole file, compared byte for byte, so blanks and line ends
// count.
struct RecordCase {
  const char* what;
  std::string before;
  std::string name;
  std::int16_t score;
  std::string after;
};

TEST(JournalFile, RecordsAmongTheSevenBestAfterTheEqualScores) {
  // A score starts after 11 characters: Vladimir takes 8 and 3 blanks, A takes 1 and 10 blanks.
  // Scores are held to -99 and 999, so that they fit three characters. A new 20 goes below Vera
  // and Gleb, who have 20 already.
  const std::vector<RecordCase> cases = {
      {"empty journal", "", "Ivan", 5, Row("Ivan", "5")},
      {"after the equal scores, the last row dropped", kSevenRows, "New", 20,
       Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Gleb", "20"},
             {"New", "20"}, {"Dina", "10"}, {"Egor", "5"}})},
      {"a new top row", kSevenRows, "Top", 31,
       Row("Top", "31") + Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"},
                                {"Gleb", "20"}, {"Dina", "10"}, {"Egor", "5"}})},
      {"full journal, equal to the lowest", kSevenRows, "Late", 0, kSevenRows},
      {"full journal, below the lowest", kSevenRows, "Late", -3, kSevenRows},
      {"appended below all", Rows({{"Anna", "30"}, {"Boris", "10"}}), "Ivan", 5,
       Rows({{"Anna", "30"}, {"Boris", "10"}, {"Ivan", "5"}})},
      {"negative below 0", Rows({{"Anna", "3"}, {"Boris", "0"}}), "Ivan", -5,
       Rows({{"Anna", "3"}, {"Boris", "0"}, {"Ivan", "-5"}})},
      {"negative above a lower negative", Rows({{"Anna", "0"}, {"Boris", "-7"}}), "Ivan", -5,
       Rows({{"Anna", "0"}, {"Ivan", "-5"}, {"Boris", "-7"}})},
      {"name of 8 characters", "", "Vladimir", 12, "Vladimir   12\r\n"},
      {"name of 1 character", "", "A", 7, "A          7\r\n"},
      {"empty name", "", "", 0, "           0\r\n"},
      {"name ending at its first NUL", "", std::string("ab\0cd", 5), 1, "ab         1\r\n"},
      {"a control character in the name made a blank", "", "a\tb", 1, "a b        1\r\n"},
      {"score below -99 clamped", Rows({{"Anna", "-98"}}), "Low", -126,
       Rows({{"Anna", "-98"}, {"Low", "-99"}})},
      {"score above 999 clamped", Rows({{"Anna", "999"}}), "High", 1234,
       Rows({{"Anna", "999"}, {"High", "999"}})},
  };
  for (const RecordCase& c : cases) {
    // Made anew for each case, so no file of an earlier case is left to be read.
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", c.before);
    // Recorded is expected even where the result misses the seven best and the file keeps its
    // bytes; only a journal that cannot be read is refused.
    EXPECT_EQ(Record(c.name, c.score).result, JournalRecording::Recorded) << c.what;
    EXPECT_EQ(FileBytes("lab.txt"), c.after) << c.what;
    EXPECT_FALSE(std::filesystem::exists("fikt")) << c.what;
  }
}

TEST(JournalFile, ResultsAddUp) {
  ScratchDirectory dir;
  // The journal has to exist, even if empty: a missing one stops the recording.
  WriteFileBytes("lab.txt", "");
  const std::vector<std::pair<std::string, std::int16_t>> results = {
      {"a", 5}, {"b", 9}, {"c", -2}, {"d", 9}, {"e", 0}, {"f", 12}, {"g", 1}, {"h", 3}, {"i", -9}};
  // The first seven results fill the table, h with 3 pushes out c with -2, and i with -9 finds no
  // place. Of the two nines b stays above d, being recorded first.
  for (const auto& [name, score] : results) Record(name, score);
  EXPECT_EQ(FileBytes("lab.txt"), Rows({{"f", "12"}, {"b", "9"}, {"d", "9"}, {"a", "5"},
                                        {"h", "3"}, {"g", "1"}, {"e", "0"}}));
}

// Journals as a teacher or an editor leaves them. Each is read whole (and
// written back in CP866 with CR LF, the new result placed) or refused: then
// nothing is recorded and the file stays byte for byte.
struct HandEdited {
  const char* what;
  std::string before;
  std::string after;  // empty: refused
  JournalFault fault = JournalFault::None;
  // Counted from 1. It stays 0 for a readable journal and for faults of the file as a whole, such
  // as its size or bytes after a Ctrl-Z.
  std::uint32_t line = 0;
};

// Five rows leave room for two more, so placing a result here drops nobody.
const std::string kFive = Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Gleb", "10"}, {"Dina", "5"}});
// The five rows with the result of Ivan, 12, placed.
const std::string kFiveAndIvan =
    Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Ivan", "12"}, {"Gleb", "10"}, {"Dina", "5"}});

std::string WithLf(std::string text) {
  // Takes out the CR and keeps the LF. Each erase shortens the text, so searching again from the
  // start comes to an end.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(JournalFile, AHandEditedJournalIsReadWholeOrLeftAsItStands) {
  const std::string longLine(300, 'x');
  // A row without a score sorts below the others, and a name CP866 cannot hold keeps its UTF-8
  // bytes. A Ctrl-Z as the last byte is accepted but not written back. In the last case the blanks
  // alone fill the read limit, and the five rows before them take the file past it.
  const std::vector<HandEdited> cases = {
      {"LF line ends", WithLf(kFive), kFiveAndIvan},
      {"CR line ends", "Anna       30\rBoris      25\r", Rows({{"Anna", "30"}, {"Boris", "25"}, {"Ivan", "12"}})},
      {"LF and CR LF mixed, no end on the last", "Anna       30\nBoris      25\r\nVera       20",
       Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Ivan", "12"}})},
      {"blank lines and blanks at the ends", "\r\n\r\nAnna       30   \r\n   \r\n\nBoris      25\r\n\r\n",
       Rows({{"Anna", "30"}, {"Boris", "25"}, {"Ivan", "12"}})},
      {"UTF-8 names", "Вера       40\nЁжик       3\n",
       Rows({{std::string("Вера"_cp866), "40"}, {"Ivan", "12"}, {std::string("Ёжик"_cp866), "3"}})},
      {"UTF-8 with its byte order mark", "\xEF\xBB\xBFЛев        1\r\n",
       Rows({{"Ivan", "12"}, {std::string("Лев"_cp866), "1"}})},
      {"a UTF-8 name CP866 lacks: its bytes kept", "Zo\xC3\xAB       20\r\n",
       Rows({{"Zo\xC3\xAB", "20"}, {"Ivan", "12"}})},
      {"a score moved left, a row without a score", "Anna    30\r\nxy\r\n",
       Rows({{"Anna", "30"}, {"Ivan", "12"}, {"xy", ""}})},
      {"a 300-character line before five rows", longLine + "\r\n" + kFive, "", JournalFault::LongLine, 1},
      {"a 300-character line after five rows", WithLf(kFive) + longLine + "\n", "", JournalFault::LongLine, 6},
      {"a row with a tail", "Anna       9             tail\r\n", "", JournalFault::LongLine, 1},
      {"a huge score", kFive + "Egor       99999\r\n", "", JournalFault::ScoreOutOfRange, 6},
      {"a score of four characters", "Egor       1000\r\n", "", JournalFault::ScoreOutOfRange, 1},
      {"a score that is no number", "Anna       30\r\nq          7x\r\n", "", JournalFault::NoNumber, 2},
      {"a lone minus", "Anna       -\r\n", "", JournalFault::NoNumber, 1},
      {"a name longer than 8", "Alexander  30\r\n", "", JournalFault::LongName, 1},
      {"a tab in a row", "Anna\t30\r\n", "", JournalFault::ControlCharacter, 1},
      {"NUL bytes", std::string("A\0n\0n\0a\0", 8), "", JournalFault::ControlCharacter, 1},
      {"eight rows", kSevenRows + Row("Extra", "0"), "", JournalFault::TooManyRows, 8},
      {"a Ctrl-Z as the last byte", kFive + "\x1a", kFiveAndIvan},
      {"rows after a Ctrl-Z", kFive + "\x1a" + Row("Egor", "1"), "", JournalFault::AfterFileEnd, 0},
      {"larger than a journal can be", kFive + std::string(kJournalReadLimit, ' '), "", JournalFault::TooLarge, 0},
  };
  for (const HandEdited& c : cases) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", c.before);
    const RecordingOutcome outcome = Record("Ivan", 12);
    // An empty expected text can stand for refusal because a recorded journal is never empty: it
    // holds at least Ivan's row.
    const bool refused = c.after.empty();
    EXPECT_EQ(outcome.result, refused ? JournalRecording::Refused : JournalRecording::Recorded) << c.what;
    EXPECT_EQ(outcome.reading.Fault, c.fault) << c.what;
    // The line is checked along with the fault, so a right refusal that points to the wrong row
    // fails too.
    EXPECT_EQ(outcome.reading.FaultLine, c.line) << c.what;
    EXPECT_EQ(FileBytes("lab.txt"), refused ? c.before : c.after) << c.what;
    EXPECT_FALSE(std::filesystem::exists("fikt")) << c.what;
    // What was written reads back as the same rows.
    if (!refused) {
      // Guards against writing a form that the next recording would refuse.
      EXPECT_TRUE(ReadJournalText(FileBytes("lab.txt")).Readable()) << c.what;
    }
  }
}

TEST(JournalFile, AJournalIsReadForShowingAsItIsForRecording) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", WithLf(kFive));
  const JournalReading reading = ReadJournalFile();
  ASSERT_TRUE(reading.Readable());
  ASSERT_EQ(reading.Table.Entries.size(), 5u);
  // The score is kept as the text of its column, not as a number.
  EXPECT_EQ(reading.Table.Entries[1], (JournalEntry{"Boris", "25"}));
  // A refused journal keeps the rows before its fault, for the table shown.
  WriteFileBytes("lab.txt", kSevenRows + Row("Extra", "0"));
  const JournalReading eight = ReadJournalFile();
  EXPECT_EQ(eight.Fault, JournalFault::TooManyRows);
  EXPECT_EQ(eight.Table.Entries.size(), kJournalRows);
}

TEST(JournalFile, MissingJournalStops) {
  ScratchDirectory dir;
  // Recording and reading must stop with the same message. The checks below make sure that neither
  // attempt leaves a new file behind, an empty journal least of all.
  EXPECT_EQ(StopMessage([] { Record("Ivan", 5); }), "lab.txt : file not found (Open)");
  EXPECT_EQ(StopMessage([] { ReadJournalFile(); }), "lab.txt : file not found (Open)");
  EXPECT_FALSE(std::filesystem::exists("fikt"));
  EXPECT_FALSE(std::filesystem::exists("lab.txt"));
}

TEST(JournalFile, FailedWriteLeavesTheJournalAlone) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", kSevenRows);
  // A directory in the temporary file's place makes its creation fail for every user, the
  // superuser included. As the new rows go there first, the journal has not been touched by then.
  std::filesystem::create_directory("fikt");
  EXPECT_EQ(StopMessage([] { Record("New", 20); }), "fikt : not a regular file (Create)");
  EXPECT_EQ(FileBytes("lab.txt"), kSevenRows);
}

TEST(JournalFile, LeftoverTemporaryFileIsReplaced) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", Row("Anna", "3"));
  // The old contents are longer than the new journal, so any part of them kept would show up after
  // the rows.
  WriteFileBytes("fikt", "rubbish from an earlier run\r\nmore\r\n");
  Record("Ivan", 4);
  EXPECT_EQ(FileBytes("lab.txt"), Rows({{"Ivan", "4"}, {"Anna", "3"}}));
  EXPECT_FALSE(std::filesystem::exists("fikt"));
}

using fs_perms = std::filesystem::perms;

// The new journal takes the permission bits of the one it replaces, however
// few they are (the superuser writes a 0444 file too).
TEST(JournalFile, TheReplacementKeepsTheJournalsMode) {
  // All three let the owner read and write, so an ordinary user can record; they differ in the
  // bits of group and others.
  std::vector<fs_perms> modes = {fs_perms(0600), fs_perms(0640), fs_perms(0604)};
  if (::geteuid() == 0) modes.push_back(fs_perms(0444));
  for (const fs_perms mode : modes) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", Row("Anna", "30"));
    // Set after the file is made, because the bits given at creation are cut by the process's
    // umask and these are not.
    std::filesystem::permissions("lab.txt", mode);
    Record("Ivan", 5);
    EXPECT_EQ(FileBytes("lab.txt"), Rows({{"Anna", "30"}, {"Ivan", "5"}})) << static_cast<int>(mode);
    // The replacement is a new file with a mode of its own, so the old bits have to be carried
    // over to it.
    EXPECT_EQ(std::filesystem::status("lab.txt").permissions(), mode);
  }
}

// Another tutor holds the lock for `holdMs` of pauses, then puts its own
// journal in place and lets go: the recording waits, tells its patience
// after kJournalPatienceMs, and records into the other tutor's journal.
TEST(JournalFile, ARecordingWaitsForTheLockAndRecordsIntoTheNewJournal) {
  struct Case {
    unsigned holdMs;
    bool told;
  };
  // The second hold ends 50 ms short of the patience and the third 500 ms past it, so only the
  // third expects the user to be told.
  for (const Case c : {Case{1000, false}, Case{kJournalPatienceMs - 50, false}, Case{kJournalPatienceMs + 500, true}}) {
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", Row("Anna", "30"));
    // The other tutor is played by a second open of the file in this same process. The lock
    // therefore has to conflict between two opens; one owned by the process as a whole would never
    // make the recording wait.
    TextFile holder = TextFile::Open(kJournalFile);
    ASSERT_EQ(holder.TryLock(), TextFile::Lock::Locked);
    // Time here is the sum of the pauses asked for. Nothing sleeps, so long holds cost nothing.
    unsigned paused = 0;
    std::vector<std::pair<unsigned, bool>> told;
    const JournalWait wait{.pause =
                               [&](unsigned ms) {
                                 paused += ms;
                                 // Once the holder has let go, further pauses only add to the
                                 // time.
                                 if (!holder.IsOpen() || paused < c.holdMs) return;
                                 WriteFileBytes("other", Row("Other", "40"));
                                 // The new journal is in place before the lock is released. The
                                 // recorder may then get its lock on the replaced file, and has to
                                 // notice that lab.txt is another file by now; otherwise Ivan
                                 // would be added to Anna's row and Other lost.
                                 std::filesystem::rename("other", kJournalFile);
                                 holder.Close();
                               },
                           .patience = [&](bool waiting) { told.emplace_back(paused, waiting); }};
    EXPECT_EQ(RecordInJournal(ResultEntry("Ivan", 5), wait).result, JournalRecording::Recorded);
    EXPECT_EQ(FileBytes("lab.txt"), Rows({{"Other", "40"}, {"Ivan", "5"}})) << c.holdMs;
    // Less would mean that the recording went on while the lock was still held.
    EXPECT_GE(paused, c.holdMs);
    if (c.told) {
      // Two calls are expected, one when the patience runs out and one when the wait is over. The
      // count must hold before the entries are indexed.
      ASSERT_EQ(told.size(), 2u) << c.holdMs;
      // The first call comes at exactly the patience, so the pauses have to add up to that very
      // number.
      EXPECT_EQ(told[0], std::make_pair(kJournalPatienceMs, true));
      EXPECT_FALSE(told[1].second);
    } else {
      EXPECT_TRUE(told.empty()) << c.holdMs;
    }
  }
}

// A journal its user may not write is left as it is (the superuser writes
// any file: the shell's test covers it on a read-only file system).
TEST(JournalFile, AJournalThatMayNotBeWrittenIsLeftAsItIs) {
  // Permission bits do not stop the superuser, so the recording would succeed and the test would
  // prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any journal";
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", Row("Anna", "30"));
  std::filesystem::permissions("lab.txt", fs_perms(0444));
  // The directory can still be written, so a rename could replace the journal despite its bits;
  // the recording has to respect the mode of the file itself. ReadOnly is a result apart from
  // Refused, which is for journals that do not read.
  EXPECT_EQ(Record("Ivan", 5).result, JournalRecording::ReadOnly);
  EXPECT_EQ(FileBytes("lab.txt"), Row("Anna", "30"));
  EXPECT_FALSE(std::filesystem::exists("fikt"));
}

}  // namespace
}  // namespace cltutor
