// The reduction-step screen: its windows, texts and fields, and the notice
// of an exercise file the topic cannot work with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "basics/cp866.h"
#include "screen/colours.h"
#include "topics/kit/mistake_note.h"
#include "topics/kit/window_plan.h"

namespace cltutor::step {

// The windows, in the order they open.
enum class Role : std::size_t { Grid, Task, Message, Score, Comb, Rule };

inline constexpr std::uint8_t kShadowColour = colour::Black;

inline constexpr std::array<char, 9> kGridFrame = {
    '\xDA', '\xC2', '\xBF', '\xC3', '\xB4', '\xC0', '\xC1', '\xD9', '\0'};  // ┌┬┐├┤└┴┘
inline constexpr char kGridCross = '\xC5';  // ┼

// The boxes on the grid: double-framed on cyan, the cursor shown.
constexpr WindowLook CyanBox(std::uint8_t fore) {
  return {.fore = fore, .back = colour::Cyan, .frameFore = fore,
          .frameChars = kDoubleFrame, .cursorShown = true, .wraps = true};
}

inline constexpr std::array<WindowPlan, 6> kScreen = {{
    {.layout = Box({3, 1, 75, 23}, {.fore = colour::White, .back = colour::LightGrey,
                                    .frameFore = colour::White, .frameChars = kGridFrame})},
    Shadowed(Box({5, 8, 40, 20}, CyanBox(colour::Black)),
             {" Step reduce ", " Выполнить шаг редукции "_cp866}, kShadowColour),
    Shadowed(Box({5, 3, 40, 5}, CyanBox(colour::White)), {" Message ", " Сообщения "_cp866},
             kShadowColour),
    Shadowed(Box({62, 3, 72, 5}, CyanBox(colour::White)), {" Score ", " Баллы "_cp866}, kShadowColour),
    Shadowed(Box({62, 9, 70, 11}, CyanBox(colour::White)), {" Comb ", " Комб "_cp866}, kShadowColour),
    {.layout = Box({46, 16, 73, 19},
                   {.fore = colour::Magenta, .back = colour::LightGrey, .frameFore = colour::Magenta,
                    .frameChars = kDoubleFrame, .cursorShown = true, .wraps = true,
                    .startsHidden = true}),
     .title = {" Rule ", " Пpавило "_cp866}},
}};

inline constexpr Bilingual kMyAnswer = {"It\"s my answer", "Эту задачу pешала Я"_cp866};
inline constexpr Bilingual kAlsoMyAnswer = {"It\"s also my answer", "Эту задачу pешала тоже Я"_cp866};
inline constexpr Bilingual kAbsolutelyGreat = {"Absolutely great", "Замечательно"_cp866};
inline constexpr Bilingual kNotBad = {"Not bad", "Неплохо"_cp866};

inline constexpr int kRedexColumn = 4;
inline constexpr int kFieldColumn = 18;
inline constexpr std::uint16_t kFieldWidth = 15;
inline constexpr int kFirstRow = 2;
inline constexpr int kLetterColumn = 4;
inline constexpr int kProgramMessageColumn = 5;
inline constexpr int kPraiseColumn = 3;
// The message window's one row, where a wrong answer's explanation goes.
inline constexpr MistakePlace kMistakePlace = {.column = 1, .row = 1, .width = 34, .rows = 1};
// The last wrong answer's explanation goes on the task window's free row
// under the exercise: the next exercise takes the row after it.
constexpr MistakePlace MistakeRowUnder(int row) { return {.column = 1, .row = row + 1, .width = 34, .rows = 1}; }

// The notice of an exercise file the topic cannot read or work with, white
// on red.
inline constexpr WindowSpec kFaultNotice =
    Box({3, 9, 76, 15}, {.fore = colour::White, .back = colour::Red, .frameFore = colour::White,
                         .frameChars = kDoubleFrame, .wraps = true});
inline constexpr Bilingual kFaultyFile = {"The exercise file \"cmb.txt\" is faulty, line ",
                                          "В файле упражнений \"cmb.txt\" ошибка, строка "_cp866};
inline constexpr Bilingual kUnreadableFile = {"The exercise file \"cmb.txt\" cannot be read:",
                                             "Файл упражнений \"cmb.txt\" прочесть нельзя:"_cp866};
inline constexpr Bilingual kWorkingDirectory = {"Working directory: ", "Рабочий каталог: "_cp866};
// The notice's text: from column 2 over rows 1 to 4, one blank column kept
// before the frame; the key prompt on row 5.
inline constexpr int kNoticeColumn = 2;
inline constexpr std::size_t kNoticeWidth = 70;
inline constexpr int kNoticeTextRows = 4;
inline constexpr int kNoticeKeyRow = 5;
inline constexpr Bilingual kPressAnyKey = {"Press any key.", "Нажмите любую клавишу."_cp866};

}  // namespace cltutor::step
