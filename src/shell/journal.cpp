/*
 * Draws the journal as a table in the current window and records a result, with red windows for a
 * wait or a result that is not recorded. ShowJournal reads the file and gives each result two
 * screen rows. RecordResult hands RecordInJournal two callbacks, one to pause and one to open or
 * close the waiting window, and looks at the outcome only when that call has returned. The notices
 * share OpenNotice; those about an unrecorded result stay until a key is pressed.
 */
#include "shell/journal.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/cp866.h"
#include "basics/decimal_text.h"
#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

namespace {

// Table geometry in the current window.
constexpr int kTableColumn = 40;
// These columns follow the border strings, 18 characters from column 40 to 57: the inner bar is
// the twelfth, at 40 + 11 = 51. An eight-character name fills 42 to 49 and a three-character score
// 53 to 55, with a blank on each side. A change to a border string needs a change here too.
constexpr int kNameColumn = 42;
constexpr int kMiddleColumn = 51;
constexpr int kScoreColumn = 53;
constexpr int kRightColumn = 57;

constexpr auto kTopBorder = Cp866("┌──────────┬─────┐");
constexpr auto kSeparator = Cp866("├──────────┼─────┤");
constexpr auto kBottomBorder = Cp866("└──────────┴─────┘");
constexpr auto kVertical = Cp866("│");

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

// One row taller than the read-only notice, 8 rows against 7, because it holds five lines instead
// of four.
constexpr WindowSpec kRefusedLayout = {.Left = 8, .Top = 8, .Right = 71, .Bottom = 15, .TextFore = colour::White,
                                       .TextBack = colour::Red, .Framed = true, .FrameChars = kDoubleFrame,
                                       .FrameFore = colour::Yellow, .FrameBack = colour::Red};
constexpr Bilingual kRefusedLine = {"The journal lab.txt is kept as it stands:",
                                    "Журнал lab.txt оставлен как есть:"_cp866};
constexpr Bilingual kLineWord = {"line ", "строка "_cp866};
constexpr std::array<Bilingual, 3> kRefusedEnd = {{
    {"your result is not recorded.", "ваш результат не записан."_cp866},
    {"", ""},
    {"Press any key.", "Нажмите любую клавишу."_cp866}}};

// None, like a value outside the list, gives empty texts. With no default label, a compiler can
// warn when a new fault has no text here.
Bilingual FaultText(JournalFault fault) {
  switch (fault) {
    case JournalFault::LongLine: return {"a line too long for a row", "строка длиннее записи"_cp866};
    case JournalFault::LongName: return {"a name longer than 8 characters", "имя длиннее 8 символов"_cp866};
    case JournalFault::NoNumber: return {"a score that is no number", "оценка не число"_cp866};
    case JournalFault::ScoreOutOfRange: return {"a score beyond -99 to 999", "оценка вне -99 ... 999"_cp866};
    case JournalFault::ControlCharacter: return {"a control character", "управляющий символ"_cp866};
    case JournalFault::TooManyRows: return {"more than seven rows", "больше семи строк"_cp866};
    case JournalFault::TooLarge: return {"the file is too large for a journal", "файл слишком велик для журнала"_cp866};
    case JournalFault::AfterFileEnd: return {"text after an end mark (Ctrl-Z)", "текст после конца файла (Ctrl-Z)"_cp866};
    case JournalFault::None: break;
  }
  return {"", ""};
}

// Says why a journal that does not read as rows is not rewritten, until a
// key is pressed.
void ShowRefusedNotice(const JournalReading& reading, Language language) {
  std::string why;
  if (reading.FaultLine != 0)
    why = std::string(kLineWord.In(language)) + DecimalText(reading.FaultLine) + ": ";
  why += std::string(FaultText(reading.Fault).In(language)) + ";";
  // The reason is already in the chosen language, so it stands in both halves and In gives the
  // same text either way.
  const std::array<Bilingual, 5> lines = {
      kRefusedLine, Bilingual{why, why}, kRefusedEnd[0], kRefusedEnd[1], kRefusedEnd[2]};
  Window notice = OpenNotice(kRefusedLayout, lines, language);
  WaitForKey();
  CloseWindow(notice);
}

void WriteAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

}  // namespace

void ShowJournal() {
  ClearWindow();
  const JournalReading reading = ReadJournalFile();
  const std::vector<JournalEntry>& rows = reading.Table.Entries;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Result r has its upper line on row 2r + 1 and its text on row 2r + 2: the first uses rows 3
    // and 4, the second 5 and 6. The separator above a later result also closes the one before it.
    const int r = static_cast<int>(i) + 1;
    WriteAt(kTableColumn, 2 * r + 1, r == 1 ? kTopBorder.view() : kSeparator.view());
    const int row = 2 * r + 2;
    WriteAt(kTableColumn, row, kVertical);
    WriteAt(kNameColumn, row, rows[i].Name);
    WriteAt(kMiddleColumn, row, kVertical);
    WriteAt(kScoreColumn, row, rows[i].ScoreText);
    WriteAt(kRightColumn, row, kVertical);
  }
  // Closes the table below the last text row, for seven results on row 17. Without the test an
  // empty journal would still get a lone border on row 3.
  if (!rows.empty()) WriteAt(kTableColumn, 2 * static_cast<int>(rows.size()) + 3, kBottomBorder);
}

void RecordResult(std::array<char, 8> name, std::int16_t score, Language language, bool plain) {
  // Lives outside the callback because the call with true opens it and the call with false closes
  // it. The callback holds it by reference, so it has to be declared before wait and outlast it.
  Window waitNotice;
  const JournalWait wait{.pause = [](unsigned ms) { DelayMs(ms); },
                         .patience = [&waitNotice, language](bool waiting) {
                           if (waiting)
                             waitNotice = ShowWaitNotice(language);
                           else
                             CloseWindow(waitNotice);
                         }};
  // A name that uses all eight characters has no closing NUL, so the length is passed with the
  // data.
  const RecordingOutcome outcome =
      RecordInJournal(ResultEntry(std::string_view(name.data(), name.size()), score), wait);
  if (outcome.result == JournalRecording::ReadOnly) ShowReadOnlyNotice(language);
  if (outcome.result == JournalRecording::Refused && !plain) ShowRefusedNotice(outcome.reading, language);
}

}  // namespace cltutor
