// cltutor-demo: shows what the screen toolkit draws on this terminal and
// which character and scan code every key arrives as. Not part of the tutor.
//
// The screen: an exploding framed window with a Cyrillic title, samples of
// the character set, a shadowed menu and an edit field.
// Keys: q ends, m enters the menu, e edits the field, every other key is
// reported with its character and scan code.
#include <algorithm>
#include <array>
#include <span>
#include <cstdio>
#include <string>

#include "basics/cp866.h"
#include "basics/recovery_points.h"
#include "screen/line_editor.h"
#include "screen/menus.h"
#include "screen/screen_services.h"
#include "screen/terminal_runner.h"
#include "screen/window_effects.h"

namespace cltutor {
namespace {

constexpr std::uint8_t kWhite = 15, kBlue = 1, kBlack = 0, kLightGrey = 7;
constexpr int kReportRow = 9;
constexpr int kEditRow = 13;

// The menu, inside the main window's right part; its items are 16 wide.
constexpr std::uint16_t kMenuLeft = 58, kMenuTop = 12, kMenuWidth = 16;
constexpr auto kMenuItems = Cp866("Report keys     Edit field      Quit            ");
enum MenuItem : std::uint16_t { ReportKeys = 0, EditTheField = 1, Quit = 2 };

WindowSpec MainWindowSpec() {
  WindowSpec layout;
  layout.Left = 2;
  layout.Top = 1;
  layout.Right = 77;
  layout.Bottom = 21;
  layout.TextFore = kWhite;
  layout.TextBack = kBlue;
  layout.Framed = true;
  layout.FrameChars = kDoubleFrame;
  layout.FrameFore = kWhite;
  layout.FrameBack = kBlue;
  return layout;
}

WindowSpec KeyLineSpec() {
  WindowSpec layout;
  layout.Left = 0;
  layout.Top = 24;
  layout.Right = 79;
  layout.Bottom = 24;
  layout.TextFore = kBlack;
  layout.TextBack = kLightGrey;
  return layout;
}

void WriteAt(int column, int row, std::string_view text) {
  MoveCursor(column, row);
  WriteText(text);
}

std::string Number(int value) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%03d", value);
  return digits.data();
}

void ShowSamples() {
  WriteAt(3, 2, Cp866("Рамки:     ╔═╦═╗ ┌─┬─┐ ╒═╤═╕ ╓─╥─╖  ░▒▓█▄▀▌▐").view());
  // The arrows live in the control range: cells, not text.
  std::array<Cell, 4> arrows{};
  for (std::uint8_t i = 0; i < 4; ++i) arrows[i] = Cell{static_cast<std::uint8_t>(24 + i), TextAttribute()};
  WriteCells(CurrentWindow(), 49, 2, arrows);
  WriteAt(3, 3, Cp866("           ╚═╩═╝ └─┴─┘ ╘═╧═╛ ╙─╨─╜  √ № ° ∙ ■").view());
  WriteAt(3, 5, Cp866("Кириллица: АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ ЁЎЄЇ").view());
  WriteAt(3, 6, Cp866("           абвгдежзийклмнопрстуфхцчшщъыьэюя ёўєї").view());
}

// One line per key: its number, the character as the screen shows it (a
// control character as its PC glyph, not obeyed), and the two codes.
void Report(int count, std::uint8_t ch, std::uint8_t scanCode) {
  std::string head = "Key " + std::to_string(count) + ": '";
  std::string line = head + " ' char " + Number(ch) + " scan " + Number(scanCode) + "      ";
  WriteAt(3, kReportRow, line);
  std::array<Cell, 1> glyph = {Cell{ch, TextAttribute()}};
  WriteCells(CurrentWindow(), 3 + static_cast<int>(head.size()), kReportRow, glyph);
}

void EditField(Window mainWindow, std::span<char> text) {
  WriteAt(3, kEditRow, Cp866("Поле ввода (Enter - готово, Esc - отказ):").view());
  WindowSpec layout;
  layout.Left = 5;
  layout.Top = static_cast<std::uint16_t>(kEditRow + 2);
  layout.Right = static_cast<std::uint16_t>(layout.Left + text.size() + 1);
  layout.Bottom = layout.Top;
  layout.TextFore = kBlack;
  layout.TextBack = kLightGrey;
  layout.CursorShown = true;
  Window field = OpenWindow(layout);
  ShowCursor();
  MoveCursor(1, 1);
  std::string outcome;
  try {
    EditLine(text, static_cast<std::uint16_t>(text.size()));
    outcome = "Edited: ";
  } catch (const LessonPointJump&) {
    outcome = "Edit abandoned: ";
  }
  HideCursor();
  CloseWindow(field);
  SelectWindow(mainWindow);
  std::string typed(text.begin(), std::find(text.begin(), text.end(), '\0'));
  MoveCursor(3, kEditRow);
  WriteRepeated(' ', InnerWidth(mainWindow) - 2);
  WriteAt(3, kEditRow, outcome + typed);
}

MenuStyle DemoMenuStyle() {
  MenuStyle style = kFramedMenuStyle;
  style.Shadowed = true;
  style.FrameChars = kSingleFrame;
  return style;
}

int Demo(Console& console) {
  StartScreen(console);
  Window keyLine = OpenWindow(KeyLineSpec());
  WriteText(" q Quit   m Menu   e Edit field   any other key: its character and scan code");
  Window mainWindow = ExplodeOpen(MainWindowSpec());
  SetWindowTitle(mainWindow, Cp866(" Проверка экрана ").view(), 2);
  ShowSamples();
  WriteAt(3, kReportRow, "Press a key.");
  Menu menu = OpenMenu(kMenuLeft, kMenuTop, true, 3, kMenuWidth, DemoMenuStyle(), kMenuItems.view());
  SelectWindow(mainWindow);

  std::array<char, 30> edited{};
  std::uint16_t selection = ReportKeys;
  int count = 0;
  bool done = false;
  while (!done) {
    const auto [ch, scanCode] = WaitForKey();
    if (ch == 'q') break;
    if (ch == 'e') {
      EditField(mainWindow, edited);
    } else if (ch == 'm') {
      std::uint8_t exit = RunMenu(selection, menu, kEscEnter);
      HighlightItem(menu, selection, false);
      SelectWindow(mainWindow);
      if (exit == scan::Enter && selection == EditTheField) EditField(mainWindow, edited);
      done = exit == scan::Enter && selection == Quit;
    } else {
      Report(++count, ch, scanCode);
    }
  }
  CloseMenu(menu);
  ImplodeClose(mainWindow);
  CloseWindow(keyLine);
  StopScreen();
  return 0;
}

}  // namespace
}  // namespace cltutor

int main() { return cltutor::RunOnTerminal(cltutor::Demo); }
