#include "shell/journal.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "basics/cp866.h"
#include "basics/decimal_text.h"
#include "basics/fixed_text.h"
#include "files/file_access.h"
#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

namespace {

constexpr std::string_view kNewJournalFile = "fikt";

// Row layout, counted from 0.
constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kScoreStart = 11;
constexpr std::size_t kScoreWidth = 3;

// Line fields: the table's display reads up to 71 characters of a line, the
// recording 21; a longer line continues as the next row.
constexpr std::size_t kShowFieldSize = 71;
constexpr std::size_t kShowFieldBlanks = 40;
constexpr std::size_t kRecordFieldSize = 21;

// Table geometry in the current window.
constexpr int kTableColumn = 40;
constexpr int kNameColumn = 42;
constexpr int kMiddleColumn = 51;
constexpr int kScoreColumn = 53;
constexpr int kRightColumn = 57;

constexpr auto kTopBorder = Cp866("┌──────────┬─────┐");
constexpr auto kSeparator = Cp866("├──────────┼─────┤");
constexpr auto kBottomBorder = Cp866("└──────────┴─────┘");
constexpr auto kVertical = Cp866("│");

// Characters [from, from + count) of a line of `length` characters read into
// `field`, ending at a NUL among them.
std::string_view LinePart(std::span<const char> field, std::size_t length, std::size_t from,
                          std::size_t count) {
  if (length <= from) return {};
  std::string_view part(field.data() + from, std::min(count, length - from));
  return TextOf(part);
}

long EntryScore(const JournalEntry& entry) { return ReadDecimal(TextOf(entry.ScoreText)); }

JournalTable ReadJournal(TextFile& file) {
  JournalTable table;
  // An eighth row is read, but not kept.
  for (int n = 1; n <= kJournalRows + 1; ++n) {
    std::array<char, kRecordFieldSize> line;
    line.fill(' ');
    std::size_t length = file.ReadLine(line);
    if (file.AtEnd() || n > kJournalRows) break;
    JournalEntry& entry = table.Entries[table.Count++];
    std::copy_n(line.begin(), kNameWidth, entry.Name.begin());
    std::string_view score = LinePart(line, length, kScoreStart, kScoreWidth);
    std::copy(score.begin(), score.end(), entry.ScoreText.begin());
  }
  return table;
}

// Puts the new entry after every entry of a score at least as high; when the
// table is full, the last entry falls out, or the new one is not kept.
void PlaceResult(JournalTable& table, const JournalEntry& entry) {
  long score = EntryScore(entry);
  int k = table.Count;
  if (k > 0 && score <= EntryScore(table.Entries[k - 1])) {
    if (k < kJournalRows) table.Entries[table.Count++] = entry;
    return;
  }
  int i = 0;
  while (i < k && EntryScore(table.Entries[i]) >= score) ++i;
  if (k == kJournalRows) --k;
  std::copy_backward(table.Entries.begin() + i, table.Entries.begin() + k,
                     table.Entries.begin() + k + 1);
  table.Entries[i] = entry;
  table.Count = k + 1;
}

std::string RowText(const JournalEntry& entry) {
  std::string row(TextOf(entry.Name));
  row.resize(kScoreStart, ' ');
  row += TextOf(entry.ScoreText);
  return row;
}

// The new journal takes the mode of the one it replaces.
void WriteJournal(const JournalTable& table, const TextFile& journal) {
  TextFile file = TextFile::Create(kNewJournalFile);
  file.TakeModeOf(journal);
  for (int n = 0; n < table.Count; ++n) {
    file.WriteText(RowText(table.Entries[n]));
    file.WriteLineEnd();
  }
  file.Flush();
  file.Close();
  RenameFile(kNewJournalFile, kJournalFile);
  SyncCurrentDirectory();
}

constexpr WindowSpec kWaitLayout =
    Box({8, 10, 71, 14}, {.fore = colour::White, .back = colour::Red, .frameFore = colour::Yellow,
                          .frameChars = kDoubleFrame});
constexpr std::array<Bilingual, 2> kWaitLines = {{
    {"Another tutor is writing the journal lab.txt.", "Другая обучающая программа пишет журнал lab.txt."_cp866},
    {"Your result is kept: waiting for the journal ...", "Ваш результат не пропадет: ждем журнал ..."_cp866}}};

// A notice window of `layout` with `lines` from its second row; the window
// that was current stays current.
Window OpenNotice(const WindowSpec& layout, std::span<const Bilingual> lines, Language language) {
  const Window previous = CurrentWindow();
  Window notice = OpenWindow(layout);
  int row = 2;
  for (const Bilingual& line : lines) {
    MoveCursor(3, row++);
    WriteText(line.In(language));
  }
  SelectWindow(previous);
  return notice;
}

Window ShowWaitNotice(Language language) { return OpenNotice(kWaitLayout, kWaitLines, language); }

constexpr WindowSpec kReadOnlyLayout = {.Left = 8, .Top = 9, .Right = 71, .Bottom = 15, .TextFore = colour::White,
                                        .TextBack = colour::Red, .Framed = true, .FrameChars = kDoubleFrame,
                                        .FrameFore = colour::Yellow, .FrameBack = colour::Red};
constexpr std::array<Bilingual, 4> kReadOnlyLines = {{
    {"The journal lab.txt may not be written:", "Журнал lab.txt нельзя изменять:"_cp866},
    {"your result is not recorded.", "ваш результат не записан."_cp866},
    {"", ""},
    {"Press any key.", "Нажмите любую клавишу."_cp866}}};

// Says that the result is not recorded, until a key is pressed.
void ShowReadOnlyNotice(Language language) {
  Window notice = OpenNotice(kReadOnlyLayout, kReadOnlyLines, language);
  WaitForKey();
  CloseWindow(notice);
}

// Waits until this tutor holds the journal's lock; after kJournalPatienceMs
// a notice says why nothing happens, until the lock is had.
void WaitForLock(TextFile& file, Language language) {
  Window notice;
  for (unsigned waited = 0; file.TryLock() == TextFile::Lock::Busy; waited += kJournalRetryMs) {
    if (waited >= kJournalPatienceMs && !notice) notice = ShowWaitNotice(language);
    DelayMs(kJournalRetryMs);
  }
  if (notice) CloseWindow(notice);
}

// "lab.txt" opened and locked. A tutor that held the lock before may have
// put a new journal in its place meanwhile: then that one is opened.
TextFile OpenLockedJournal(Language language) {
  for (;;) {
    TextFile file = TextFile::Open(kJournalFile);
    WaitForLock(file, language);
    if (file.StillNamed()) return file;
  }
}

void WriteAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

}  // namespace

void ShowJournal() {
  ClearWindow();
  TextFile file = TextFile::Open(kJournalFile);
  for (int r = 1;; ++r) {
    std::array<char, kShowFieldSize> line{};
    std::fill_n(line.begin(), kShowFieldBlanks, ' ');
    std::size_t length = file.ReadLine(line);
    if (file.AtEnd() || r > kJournalRows) {
      if (r != 1) WriteAt(kTableColumn, 2 * r + 1, kBottomBorder);
      break;
    }
    WriteAt(kTableColumn, 2 * r + 1, r == 1 ? kTopBorder.view() : kSeparator.view());
    int row = 2 * r + 2;
    WriteAt(kTableColumn, row, kVertical);
    WriteAt(kNameColumn, row, LinePart(line, length, 0, kNameWidth));
    WriteAt(kMiddleColumn, row, kVertical);
    WriteAt(kScoreColumn, row, LinePart(line, length, kScoreStart, kScoreWidth));
    WriteAt(kRightColumn, row, kVertical);
  }
  file.Close();
}

void RecordResult(std::array<char, 8> name, std::int16_t score, Language language) {
  TextFile journal = OpenLockedJournal(language);
  // A journal its user may not write is left as it is, protection and all.
  if (!journal.Writable()) {
    ShowReadOnlyNotice(language);
    return;
  }
  JournalTable table = ReadJournal(journal);
  JournalEntry entry;
  std::string_view nameText = TextOf(name);
  // A control character would break the line structure of the file.
  std::transform(nameText.begin(), nameText.end(), entry.Name.begin(),
                 [](char c) { return static_cast<unsigned char>(c) < 32 ? ' ' : c; });
  std::string scoreText = DecimalText(std::clamp(score, kLowestJournalScore, kHighestJournalScore));
  std::copy(scoreText.begin(), scoreText.end(), entry.ScoreText.begin());
  PlaceResult(table, entry);
  WriteJournal(table, journal);
  journal.Close();  // and so the lock, once the new journal is in place
}

}  // namespace cltutor
