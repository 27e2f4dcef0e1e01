/*
 * Turns the bytes of a journal into rows and back, and ranks a new result among them, in memory
 * and with no state kept between calls. Reading tests a line for faults before cutting it into
 * name and score and stops at the first fault, so a caller must see that the reading is readable
 * before writing its table out again. Rows pass through PlaceResult, which relies on their order,
 * to JournalText, which restores the fixed columns.
 */
#include "journal/journal_format.h"

#include <algorithm>
#include <iterator>

#include "basics/decimal_text.h"
#include "basics/fixed_text.h"
#include "exercise_file/exercise_file_text.h"

namespace cltutor {

namespace {

constexpr std::size_t kRowWidth = kJournalScoreStart + kJournalScoreWidth;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-" and digits, or digits.
bool IsNumber(std::string_view text) {
  // A lone "-" leaves nothing behind and is no number.
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

// Why a line, without blanks at its end, is not a row.
JournalFault RowFault(const ExerciseFileLine& line) {
  const std::string_view text = line.Text;
  if (std::any_of(text.begin(), text.end(), IsControl)) return JournalFault::ControlCharacter;
  // Taken from the end of the name, not from the score column, so a number standing a little too
  // far left still counts: "Anna", five blanks and "85" gives "85". The min keeps substr from
  // throwing on a line shorter than the name field.
  const std::string_view score = Trimmed(text.substr(std::min(text.size(), kJournalNameWidth)));
  const bool number = IsNumber(score);
  if (line.Continued || text.size() > kRowWidth)
    return number ? JournalFault::ScoreOutOfRange : JournalFault::LongLine;
  const bool gapFilled =
      !Trimmed(text.substr(std::min(text.size(), kJournalNameWidth), kJournalScoreStart - kJournalNameWidth)).empty();
  // "Alexander  45" leaves "r  45" after eight characters: no number, and the gap is filled, so
  // the name is at fault rather than the score.
  if (gapFilled && !number) return JournalFault::LongName;
  if (!score.empty() && !number) return JournalFault::NoNumber;
  // Reached by a number that starts in the gap, such as "1234" from the ninth character, which
  // fits the row's width but not the score's.
  if (score.size() > kJournalScoreWidth) return JournalFault::ScoreOutOfRange;
  return JournalFault::None;
}

// Expects a line that RowFault has passed. In an all-blank name npos + 1 wraps to 0, which leaves
// the name empty.
JournalEntry RowOf(std::string_view text) {
  JournalEntry entry;
  std::string_view name = text.substr(0, std::min(text.size(), kJournalNameWidth));
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  entry.Name = std::string(name);
  entry.ScoreText = std::string(Trimmed(text.substr(std::min(text.size(), kJournalNameWidth))));
  return entry;
}

}  // namespace

JournalReading ReadJournalText(std::string_view bytes) {
  JournalReading reading;
  const ExerciseFileText text = TakeExerciseFileText(bytes);
  for (const ExerciseFileLine& line : text.Lines) {
    JournalFault fault = RowFault(line);
    // Tested before the push, so an eighth good row is the fault and seven stay in the table.
    if (fault == JournalFault::None && reading.Table.Entries.size() == kJournalRows)
      fault = JournalFault::TooManyRows;
    if (fault != JournalFault::None) {
      reading.Fault = fault;
      reading.FaultLine = line.Number;
      return reading;
    }
    reading.Table.Entries.push_back(RowOf(line.Text));
  }
  return reading;
}

long EntryScore(const JournalEntry& entry) { return ReadDecimal(entry.ScoreText); }

JournalEntry ResultEntry(std::string_view name, std::int16_t score) {
  JournalEntry entry;
  const std::string_view text = TextOf(name).substr(0, kJournalNameWidth);
  // A control character would break the line structure of the file.
  std::transform(text.begin(), text.end(), std::back_inserter(entry.Name),
                 [](char c) { return IsControl(c) ? ' ' : c; });
  entry.Name.erase(entry.Name.find_last_not_of(' ') + 1);  // as the row reads back
  entry.ScoreText = DecimalText(std::clamp(score, kLowestJournalScore, kHighestJournalScore));
  return entry;
}

void PlaceResult(JournalTable& table, const JournalEntry& entry) {
  std::vector<JournalEntry>& rows = table.Entries;
  const long score = EntryScore(entry);
  // A tie with the last row ranks below it, so in a full table the older result stays.
  if (!rows.empty() && score <= EntryScore(rows.back())) {
    if (rows.size() < kJournalRows) rows.push_back(entry);
    return;
  }
  // With rows 90, 70, 50 a new 70 stops at 50 and goes in before it, behind the older 70.
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [score](const JournalEntry& row) { return EntryScore(row) < score; });
  rows.insert(at, entry);
  if (rows.size() > kJournalRows) rows.pop_back();
}

std::string JournalText(const JournalTable& table) {
  std::string text;
  for (const JournalEntry& entry : table.Entries) {
    std::string row = entry.Name.substr(0, kJournalNameWidth);
    // Pads name and gap in one step: "Anna" gets seven blanks, and its score starts at index 11.
    row.resize(kJournalScoreStart, ' ');
    row += entry.ScoreText.substr(0, kJournalScoreWidth);
    text += row + "\r\n";
  }
  return text;
}

}  // namespace cltutor
