// The numbered messages of the term engine (codes 1 to 14, English and
// Russian, CP866), the record of the last one, and ShowEngineError.
//
// The engine draws nothing: showing a message is a hook that the screen in
// charge installs for as long as it is up. Without a hook a message is only
// recorded, which is what the command-line checker and the engine's tests
// read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "basics/language.h"

namespace cltutor {

// The message codes, by what they report.
namespace engine_error {
inline constexpr std::uint16_t kStoreFull = 1;               // "Stack Overflow"
inline constexpr std::uint16_t kBeyondLine = 2;              // "Position beyond string range"
inline constexpr std::uint16_t kInvalidSymbol = 3;           // "Invalid symbol"
inline constexpr std::uint16_t kNoArgumentPlace = 4;         // "None argument place found"
inline constexpr std::uint16_t kInvalidTerm = 5;             // "Invalid term"
inline constexpr std::uint16_t kNameMissing = 6;             // "Combinator name missing"
inline constexpr std::uint16_t kDuplicateName = 7;           // "Duplicate combinator name"
inline constexpr std::uint16_t kTooManyArguments = 8;        // "Too many argument places"
inline constexpr std::uint16_t kDuplicateArgument = 9;       // "Duplicate argument name"
inline constexpr std::uint16_t kInvalidArgumentName = 10;    // "Invalid argument name"
inline constexpr std::uint16_t kArgumentPlacesMissing = 11;  // "No argument place found"
inline constexpr std::uint16_t kWrongParentheses = 12;       // "Not right parenthesis"
inline constexpr std::uint16_t kFaultyExpression = 13;       // "Failor expression"
inline constexpr std::uint16_t kTooManyLeft = 14;            // "To many left parenthesis"
}  // namespace engine_error

// The message text of a code in a language (empty for a code outside 1 to 14).
std::string_view EngineMessage(std::uint16_t code, Language language);

// Shows a message: called with the code and the parameter (up to its first NUL).
using EngineMessageHook = std::function<void(std::uint16_t code, std::string_view parameter)>;
// Installs the hook (an empty one: messages are only recorded).
void SetEngineMessageHook(EngineMessageHook hook);

// Records the error and hands it to the hook, if one is installed.
void ShowEngineError(std::uint16_t code, std::string_view parameter);

// While one lives, ShowEngineError neither records nor shows anything: for
// an attempt whose failure the caller handles in its own way.
class QuietEngineMessages {
 public:
  QuietEngineMessages();
  ~QuietEngineMessages();
  QuietEngineMessages(const QuietEngineMessages&) = delete;
  QuietEngineMessages& operator=(const QuietEngineMessages&) = delete;
};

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
