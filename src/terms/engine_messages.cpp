#include "terms/engine_messages.h"

#include <algorithm>
#include <array>

#include "screen/cp866.h"

namespace cltutor {

namespace {

// Indexed by code - 1. Several Russian texts use the Latin p (and c) in place
// of the Cyrillic letter; the texts are kept exactly as the tutor shows them.

constexpr auto kEnglish = std::to_array<std::string_view>({
    "Stack Overflow",  // 1
    "Position beyond string range",  // 2
    "Invalid symbol",  // 3
    "None argument place found",  // 4
    "Invalid term",  // 5
    "Combinator name missing",  // 6
    "Duplicate combinator name",  // 7
    "Too many argument places",  // 8
    "Duplicate argument name",  // 9
    "Invalid argument name",  // 10
    "No argument place found",  // 11
    "Not right parenthesis",  // 12
    "Failor expression",  // 13
    "To many left parenthesis",  // 14
});

constexpr auto kRussian1 = Cp866("Пеpеполнение стека теpмов");
constexpr auto kRussian2 = Cp866("Позиция за пpеделами стpоки");
constexpr auto kRussian3 = Cp866("Недопустиный символ");
constexpr auto kRussian4 = Cp866("Пpопущены аpгументные места");
constexpr auto kRussian5 = Cp866("Недопустимый теpм");
constexpr auto kRussian6 = Cp866("Пpопущено имя комбинатоpа");
constexpr auto kRussian7 = Cp866("Дублиpуется имя комбинатоpа");
constexpr auto kRussian8 = Cp866("Слишком много аpгументов");
constexpr auto kRussian9 = Cp866("Дублиpуется имя аpгумента");
constexpr auto kRussian10 = Cp866("Недопустимое имя аpгумента");
constexpr auto kRussian11 = Cp866("Не найдены аpгументные места");
constexpr auto kRussian12 = Cp866("Невеpно pасставлены скобки");
constexpr auto kRussian13 = Cp866("Невеpно задано выpажение");
constexpr auto kRussian14 = Cp866("Лишняя откpывающая скобка");
constexpr auto kRussian = std::to_array<std::string_view>({
    kRussian1.view(), kRussian2.view(), kRussian3.view(), kRussian4.view(), kRussian5.view(),
    kRussian6.view(), kRussian7.view(), kRussian8.view(), kRussian9.view(), kRussian10.view(),
    kRussian11.view(), kRussian12.view(), kRussian13.view(), kRussian14.view(),
});

Window errorWindow{};
Language language = Language::English;
std::optional<EngineError> lastError;
std::uint32_t errorCount = 0;

std::string_view UpToNul(std::string_view text) {
  std::size_t end = text.find('\0');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

// Where a two-line message breaks for lines of width w: at position
// w when a blank stands there, else at the last blank before it; a message
// without such a blank is cut at w.
std::size_t BreakPoint(std::string_view message, std::size_t w) {
  for (std::size_t i = std::min(w, message.size() - 1) + 1; i-- > 0;)
    if (message[i] == ' ') return i;
  return w;
}

void WriteMessage(std::string_view message) {
  const int w = InnerWidth(errorWindow) - 2;
  const int rows = InnerHeight(errorWindow);
  const auto length = static_cast<int>(message.size());
  if (w <= 0) return;
  if (length < w) {
    MoveCursor(3, rows == 1 ? 1 : 2);
    WriteText(message);
  } else if (length < 2 * w) {
    std::size_t cut = BreakPoint(message, static_cast<std::size_t>(w));
    std::string_view first = message.substr(0, cut);
    std::string_view second = message.substr(cut);
    if (rows == 1) {
      MoveCursor(3, 1);
      WriteText(first);
    } else {
      int row = rows == 2 ? 1 : 2;
      MoveCursor(3, row);
      WriteText(first);
      MoveCursor(3, row + 1);
      WriteText(second);
    }
  }
}

}  // namespace

void SetEngineErrorWindow(Window w) { errorWindow = w; }
void SetEngineLanguage(Language l) { language = l; }
Language EngineLanguage() { return language; }

std::string_view EngineMessage(std::uint16_t code, Language l) {
  if (code < 1 || code > kEnglish.size()) return {};
  return l == Language::English ? kEnglish[code - 1] : kRussian[code - 1];
}

void ShowEngineError(std::uint16_t code, std::string_view parameter) {
  parameter = UpToNul(parameter);
  lastError = EngineError{code, std::string(parameter)};
  ++errorCount;
  if (!errorWindow) return;
  SelectWindow(errorWindow);
  if (CurrentWindow() != errorWindow) return;  // closed since it was handed over
  ClearWindow();
  WriteMessage(EngineMessage(code, language));
  WriteText(" ");
  WriteText(parameter);
}

std::optional<EngineError> LastEngineError() { return lastError; }
std::uint32_t EngineErrorCount() { return errorCount; }

void ClearEngineError() {
  lastError.reset();
  errorCount = 0;
}

}  // namespace cltutor
