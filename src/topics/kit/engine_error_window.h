// Shows the term engine's numbered messages in a window of the topic screen
// that is up, in the lesson language.
#pragma once

#include <cstdint>
#include <string_view>

#include "basics/language.h"
#include "screen/screen_services.h"

namespace cltutor {

// Binds the engine's messages to `window` for as long as the binding lives:
// a topic screen makes one when it opens and lets it go when it closes, also
// when it is left through the LessonPoint. A message clears the window and
// stands at column 3 of row 2 (row 1 in a one-row window), broken into two
// lines when it is too long for one and left out when it is too long for
// two, then a blank and the parameter; in a window that does not wrap, a
// parameter that would reach the frame goes to column 3 of the next row
// instead. The window stays the current one. A window closed in the
// meantime shows nothing.
class EngineErrorWindow {
 public:
  EngineErrorWindow(Window window, Language language);
  ~EngineErrorWindow();
  EngineErrorWindow(const EngineErrorWindow&) = delete;
  EngineErrorWindow& operator=(const EngineErrorWindow&) = delete;
};

}  // namespace cltutor
