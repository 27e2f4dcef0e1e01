// The numbered messages of the term engine (codes 1 to 14, English and
// Russian, CP866) and ShowEngineError.
//
// The engine keeps the error window and the language as its own state: each
// topic hands them over when its screen opens. The last error is recorded as
// well, for callers without a window (the command-line checker, tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/screen_services.h"
#include "shell/lesson_state.h"

namespace cltutor {

// An empty Window: messages are only recorded.
void SetEngineErrorWindow(Window w);
void SetEngineLanguage(Language language);
Language EngineLanguage();

// The message text of a code in a language (empty for a code outside 1 to 14).
std::string_view EngineMessage(std::uint16_t code, Language language);

// Clears the error window, writes the message in the engine's language at
// column 3 of row 2 (row 1 in a one-row window), broken into two lines when
// it is too long for one, then a blank and the parameter (up to its first
// NUL). The error window stays the current window. Records the error.
void ShowEngineError(std::uint16_t code, std::string_view parameter);

struct EngineError {
  std::uint16_t code = 0;
  std::string parameter;  // CP866, up to its first NUL
};
// The last error shown since ClearEngineError.
std::optional<EngineError> LastEngineError();
// Number of ShowEngineError calls since ClearEngineError.
std::uint32_t EngineErrorCount();
void ClearEngineError();

}  // namespace cltutor
