// The " PARENTHESIS RESTORE " screen: its windows, texts and fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "basics/cp866.h"
#include "screen/colours.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_line_question.h"
#include "topics/kit/window_plan.h"

namespace cltutor::parenthesis {

// The windows, in the order they open.
enum class Role : std::size_t { Frame, Task, Message, Score, Key };

inline constexpr std::uint8_t kShadowColour = colour::Black;

// The message and score windows: light green on light grey in a yellow frame.
inline constexpr WindowLook kGreyPanel = {.fore = colour::LightGreen, .back = colour::LightGrey,
                                          .frameFore = colour::Yellow, .wraps = true,
                                          .startsHidden = true};

inline constexpr std::array<WindowPlan, 5> kScreen = {{
    {.layout = Box({3, 1, 75, 23}, {}),
     .title = {" PARENTHESIS RESTORE "_cp866, " ВОССТАНОВЛЕНИЕ СКОБОК "_cp866}},
    {.layout = Box({5, 3, 40, 19}, {.fore = colour::Yellow, .back = colour::LightGrey,
                                    .frameFore = colour::Yellow, .framed = false, .wraps = true}),
     .shadowed = true, .shadowColour = kShadowColour},
    {.layout = Box({48, 13, 73, 19}, kGreyPanel), .title = {" Message ", " Сообщения "_cp866}},
    {.layout = Box({63, 3, 73, 4}, kGreyPanel), .title = {" Score ", " Баллы "_cp866}},
    {.layout = FramedKeyLine(9)},
}};

inline constexpr Bilingual kSameString = {"The same string", "Повтоp исходной стpоки"_cp866};

// Texts of the key line at the end of a set, each at its column.
inline constexpr KeyLineText kPressAnyKey = {
    {15, 5}, {"Press any key to exit", "Для завершения работы по теме нажмите любую клавишу"_cp866}};
inline constexpr KeyLineText kGoodBy = {
    {20, 4}, {"Good by, sorry", "Всего хоpошего, Вам бы еще чего-нибудь узнать"_cp866}};
inline constexpr KeyLineQuestion kMoreTasks = {
    .question = {{12, 12}, {"More Tasks ? ", "Хотите пpизовое задание ?"_cp866}},
    .answerColumn = {26, 39},
    .answer = {"Y", "Д"_cp866},
};

// The answer field on a task's row: 21 characters edited from column 14,
// shown as 22 marks before the set starts and blanked 23 wide.
inline constexpr int kTaskColumn = 2;
inline constexpr int kFieldColumn = 14;
inline constexpr std::uint16_t kFieldWidth = 21;
inline constexpr char kFieldMark = '\xB0';  // ░
inline constexpr int kFieldMarks = 22;
inline constexpr int kFieldBlanks = 23;
// The odd rows between the tasks are free: an explanation of a wrong answer
// goes there, from the task column to the window's edge.
inline constexpr int kMistakeWidth = 35;

// A set ending with a score above this earns the prize offer; at or below it
// the topic says good-bye.
inline constexpr std::int16_t kPrizeLimit = 20;

}  // namespace cltutor::parenthesis
