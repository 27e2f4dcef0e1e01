/*
 * Turns message codes into text and keeps the record of errors in the engine's shared state: the
 * last error, their count, the hook and a depth of quiet scopes. An error goes through
 * ShowEngineError, which drops it inside a quiet scope and otherwise records it before calling the
 * hook. Clearing resets only the last error and the count.
 */
#include "terms/engine_messages.h"

#include <array>
#include <utility>

#include "basics/cp866.h"
#include "basics/fixed_text.h"
#include "terms/engine_state.h"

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

// These are named constants because kRussian holds only views of them; the converted text must
// live as long as the table does.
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
// Must match kEnglish in order and length: EngineMessage checks a code against the size of
// kEnglish alone.
constexpr auto kRussian = std::to_array<std::string_view>({
    kRussian1.view(), kRussian2.view(), kRussian3.view(), kRussian4.view(), kRussian5.view(),
    kRussian6.view(), kRussian7.view(), kRussian8.view(), kRussian9.view(), kRussian10.view(),
    kRussian11.view(), kRussian12.view(), kRussian13.view(), kRussian14.view(),
});

}  // namespace

std::string_view EngineMessage(std::uint16_t code, Language l) {
  // Code 0 has to be refused here, because code - 1u would wrap to a huge index.
  if (code < 1 || code > kEnglish.size()) return {};
  return Bilingual{kEnglish[code - 1u], kRussian[code - 1u]}.In(l);
}

void SetEngineMessageHook(EngineMessageHook hook) {
  engine::State().messages.hook = std::move(hook);
}

void ShowEngineError(std::uint16_t code, std::string_view parameter) {
  parameter = TextOf(parameter);
  engine::MessageRecord& record = engine::State().messages;
  // Leaves before anything is written, so a quiet error neither replaces the last one nor adds to
  // the count.
  if (record.quiet > 0) return;
  record.last = EngineError{code, std::string(parameter)};
  ++record.count;
  // Called after the record is written, so a hook that asks for LastEngineError gets this error.
  // The test is needed because calling an empty std::function throws.
  if (record.hook) record.hook(code, parameter);
}

std::optional<EngineError> LastEngineError() { return engine::State().messages.last; }
std::uint32_t EngineErrorCount() { return engine::State().messages.count; }

// A counter rather than a flag, so quiet scopes can nest: messages return only when the outermost
// one ends.
QuietEngineMessages::QuietEngineMessages() { ++engine::State().messages.quiet; }
QuietEngineMessages::~QuietEngineMessages() { --engine::State().messages.quiet; }

void ClearEngineError() {
  engine::MessageRecord& record = engine::State().messages;
  record.last.reset();
  record.count = 0;
}

}  // namespace cltutor
