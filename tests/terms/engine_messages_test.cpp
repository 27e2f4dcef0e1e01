/*
 * Checks the texts behind the engine's error codes and the way a reported error travels.
 * ShowEngineError records the last error and counts it, and also passes it to a hook if one is
 * set; a quiet scope holds back both. The record and the hook are shared by the whole engine, so
 * the tests that report errors begin with ResetEngine, and those that set a hook clear it before
 * they end.
 */
#include "terms/engine_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/cp866.h"
#include "term_test_support.h"

namespace cltutor::testing {
namespace {

TEST(EngineMessages, TextsInBothLanguages) {
  const std::string_view english[] = {"Stack Overflow",
                                      "Position beyond string range",
                                      "Invalid symbol",
                                      "None argument place found",
                                      "Invalid term",
                                      "Combinator name missing",
                                      "Duplicate combinator name",
                                      "Too many argument places",
                                      "Duplicate argument name",
                                      "Invalid argument name",
                                      "No argument place found",
                                      "Not right parenthesis",
                                      "Failor expression",
                                      "To many left parenthesis"};
  // The Latin p of these texts is kept as it is.
  const std::string_view russian[] = {
      "Пеpеполнение стека теpмов",   "Позиция за пpеделами стpоки", "Недопустиный символ",
      "Пpопущены аpгументные места", "Недопустимый теpм",           "Пpопущено имя комбинатоpа",
      "Дублиpуется имя комбинатоpа", "Слишком много аpгументов",    "Дублиpуется имя аpгумента",
      "Недопустимое имя аpгумента",  "Не найдены аpгументные места", "Невеpно pасставлены скобки",
      "Невеpно задано выpажение",    "Лишняя откpывающая скобка"};
  // Codes start at 1 and the arrays at 0, hence code - 1.
  for (std::uint16_t code = 1; code <= 14; ++code) {
    EXPECT_EQ(EngineMessage(code, Language::English), english[code - 1]);
    // The engine's Russian texts are CP866 bytes, while the expected ones are compared as UTF-8.
    EXPECT_EQ(Cp866ToUtf8(EngineMessage(code, Language::Russian)), russian[code - 1]);
  }
  // Checks the raw bytes without the conversion: 8F and A5 are Cyrillic letters in CP866, and the
  // p between them is the Latin one.
  EXPECT_EQ(EngineMessage(1, Language::Russian).substr(0, 4), std::string_view("\x8F\xA5p\xA5"));
  // The codes just outside 1 to 14 give an empty text.
  EXPECT_TRUE(EngineMessage(0, Language::English).empty());
  EXPECT_TRUE(EngineMessage(15, Language::Russian).empty());
}

TEST(EngineMessages, WithoutAHookTheErrorIsRecorded) {
  ResetEngine();
  EXPECT_FALSE(LastEngineError().has_value());
  // The explicit length keeps the NUL and what follows it in the view; without it the view would
  // already end after x.
  ShowEngineError(9, std::string_view("x\0yz", 4));
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 9);
  EXPECT_EQ(LastEngineError()->parameter, "x");  // up to the first NUL
  EXPECT_EQ(EngineErrorCount(), 1u);
  ClearEngineError();
  EXPECT_EQ(EngineErrorCount(), 0u);
}

TEST(EngineMessages, TheHookGetsEveryMessageUntilItIsCleared) {
  ResetEngine();
  std::vector<std::string> shown;
  SetEngineMessageHook([&](std::uint16_t code, std::string_view parameter) {
    shown.push_back(std::to_string(code) + ":" + std::string(parameter));
  });
  ShowEngineError(3, ";");
  ShowEngineError(7, std::string_view("K ab = a\0\0", 10));
  // The hook refers to the local vector, so it must be gone before the test returns. The next
  // message is therefore only recorded: two are shown, three are counted.
  SetEngineMessageHook({});
  ShowEngineError(1, "");
  EXPECT_EQ(shown, (std::vector<std::string>{"3:;", "7:K ab = a"}));
  EXPECT_EQ(LastEngineError()->code, 1);
  EXPECT_EQ(EngineErrorCount(), 3u);
}

TEST(EngineMessages, AQuietScopeNeitherRecordsNorShows) {
  ResetEngine();
  int shown = 0;
  SetEngineMessageHook([&](std::uint16_t, std::string_view) { ++shown; });
  {
    const QuietEngineMessages quiet;
    ShowEngineError(3, ";");
  }
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(EngineErrorCount(), 0u);
  ShowEngineError(3, ";");  // heard again once the scope has ended
  EXPECT_EQ(shown, 1);
  SetEngineMessageHook({});
}

}  // namespace
}  // namespace cltutor::testing
