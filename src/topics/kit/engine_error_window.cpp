#include "topics/kit/engine_error_window.h"

#include <algorithm>

#include "terms/engine_messages.h"

namespace cltutor {

namespace {

// Where a two-line message breaks for lines of width w: at position w when a
// blank stands there, else at the last blank before it; a message without
// such a blank is cut at w.
std::size_t BreakPoint(std::string_view message, std::size_t w) {
  for (std::size_t i = std::min(w, message.size() - 1) + 1; i-- > 0;)
    if (message[i] == ' ') return i;
  return w;
}

void WriteMessageLines(Window window, std::string_view message) {
  const int w = InnerWidth(window) - 2;
  const int rows = InnerHeight(window);
  const auto length = static_cast<int>(message.size());
  if (w <= 0) return;
  if (length < w) {
    MoveCursor(3, rows == 1 ? 1 : 2);
    WriteText(message);
    return;
  }
  if (length >= 2 * w) return;
  const std::size_t cut = BreakPoint(message, static_cast<std::size_t>(w));
  const int row = rows <= 2 ? 1 : 2;
  MoveCursor(3, row);
  WriteText(message.substr(0, cut));
  if (rows == 1) return;
  MoveCursor(3, row + 1);
  WriteText(message.substr(cut));
}

// A blank and the parameter after the message; in a window that does not
// wrap, a parameter that would run into the frame goes whole to column 3 of
// the next row, when there is one.
void WriteParameter(Window window, std::string_view parameter) {
  const int room = InnerWidth(window) - CursorColumn() + 1;
  const bool fits = static_cast<int>(parameter.size()) + 1 <= room;
  if (!fits && !GetWindowSpec(window).Wraps && CursorRow() < InnerHeight(window)) {
    MoveCursor(3, CursorRow() + 1);
  } else {
    WriteText(" ");
  }
  WriteText(parameter);
}

void WriteEngineMessage(Window window, std::string_view message, std::string_view parameter) {
  SelectWindow(window);
  if (CurrentWindow() != window) return;  // closed since it was bound
  ClearWindow();
  WriteMessageLines(window, message);
  WriteParameter(window, parameter);
}

}  // namespace

EngineErrorWindow::EngineErrorWindow(Window window, Language language) {
  SetEngineMessageHook([window, language](std::uint16_t code, std::string_view parameter) {
    WriteEngineMessage(window, EngineMessage(code, language), parameter);
  });
}

EngineErrorWindow::~EngineErrorWindow() { SetEngineMessageHook({}); }

}  // namespace cltutor
