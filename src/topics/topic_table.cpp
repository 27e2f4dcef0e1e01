/*
 * Keeps seven constant rows that tie a topic's number, word, bilingual texts, mode menu and grade
 * limits to the function that runs it. The rows are built at compile time, and two checks after
 * them stop the build when a number differs from its row's place or a word is empty or repeated.
 * TopicRows and TopicRowOf hand out views of this one table, so nothing is copied. A new topic
 * needs a row here with the next number, its own word and a driver.
 */
#include "topics/topic_table.h"

#include <array>

#include "basics/cp866.h"
#include "topics/combinator_study/combinator_study_modes.h"
#include "topics/combinator_study/combinator_study_topic.h"
#include "topics/parenthesis/parenthesis_modes.h"
#include "topics/parenthesis/parenthesis_topic.h"
#include "topics/practice/practice_topic.h"
#include "topics/step/step_topic.h"
#include "topics/terms_study/study_modes.h"
#include "topics/terms_study/terms_study_topic.h"

namespace cltutor {

namespace {

// The explanations keep the inner blanks that make the panel's cut after the
// 61st character fall between words.
constexpr std::array<TopicRow, 7> kTopics = {{
    {.number = 0,
     .word = "parentheses",
     .name = {" Parenthesis in combinators", " Скобки в комбинаторах"_cp866},
     .explanation = {"Insert full or  sufficient  amount of parenthesis in  the    "
                     "following abbreviated l-terms",
                     "В  предложенных  комбинаторных  выражениях восстановите      "
                     "правильные скобки"_cp866},
     .modeMenu = parenthesis::kModeMenu,
     .limits = {.base = {.Top = 20, .Middle = 10}},
     .driver = ParenthesisTopic},
    // Six combinators: at most 30 points and at least -60; the limits lie
    // where every grade can be earned.
    {.number = 1,
     .word = "step",
     .name = {" Reduction step", " Шаг редукции"_cp866},
     .explanation = {"For each  expression replace  the most left occurrence of    "
                     "combinator by its weak construction",
                     "Выполните шаг редукции, используя указанный комбинатор"_cp866},
     .modeMenu = {},
     .limits = {.base = {.Top = 20, .Middle = 10}},
     .driver = StepTopic},
    {.number = 2,
     .word = "reduction",
     .name = {" Complete reduction", " Полная редукция выражения"_cp866},
     .explanation = {"Try to make reduction of combinator expression",
                     "Последовательное выполнение редукции выражения пока не будет "
                     "достигнута слабая нормальная форма"_cp866},
     .modeMenu = terms_study::kModeMenu,
     .limits = {.base = {.Top = 130, .Middle = 50}},
     .driver = CompleteReductionTopic},
    {.number = 3,
     .word = "iks",
     .name = {" Term representation in IKS basis", " Разложение терма в базисе IKS"_cp866},
     .explanation = {"Try to present a term by combinators IKS",
                     "Представление терма только с использованием комбинаторов IKS"_cp866},
     .modeMenu = terms_study::kModeMenu,
     .limits = {.base = {.Top = 60, .Middle = 20}},
     .driver = IksBasisTopic},
    {.number = 4,
     .word = "ibcs",
     .name = {" Term representation in IBCS basis", " Разложение терма в базисе IBCS"_cp866},
     .explanation = {"Try to present a term by combinators IBCS",
                     "Представление терма только с использованием комбинаторов IBCS"_cp866},
     .modeMenu = terms_study::kModeMenu,
     .limits = {.base = {.Top = 130, .Middle = 50}},
     .driver = IbcsBasisTopic},
    // The limits grow with the definitions of the last series: 11 and 5
    // after a full one.
    {.number = 5,
     .word = "combinators",
     .name = {" Standart system expanding", " Расширение заданной системы комбинаторов"_cp866},
     .explanation = {"Add new combinators. Properties study. Complete reduction",
                     "Добавление новых комбинаторов. Изучение их свойств. Редукция "
                     "выражения в расширенной системе"_cp866},
     .modeMenu = combinator_study::kModeMenu,
     .limits = {.base = {.Top = 2, .Middle = 2}, .perItem = {.Top = 3, .Middle = 1}},
     .driver = CombinatorStudyTopic},
    // Ten exercises of up to 5 points an answer; a study exercise of a
    // higher level gives several answers.
    {.number = 6,
     .word = "practice",
     .name = {" Practice", " Тренировка"_cp866},
     .explanation = {"Exercises of every topic, each chosen for you: a mistake     "
                     "comes back within three exercises, a topic mastered goes a   "
                     "level up, one left for a while comes back for a review",
                     "Упражнения всех тем, выбранные для Вас: ошибка вернется в    "
                     "ближайших трех упражнениях, освоенная тема поднимется на     "
                     "уровень, давно оставленная вернется для повторения"_cp866},
     .modeMenu = {},
     .limits = {.base = {.Top = 40, .Middle = 20}},
     .driver = PracticeTopic,
     .addition = true},
}};

// Compares each row's number with its index, which is what lets TopicRowOf use a number directly
// as an index. With the rows of "iks" and "ibcs" swapped, i = 3 would meet number 4 and the result
// would be false.
constexpr bool NumberedInOrder() {
  for (std::size_t i = 0; i < kTopics.size(); ++i)
    if (kTopics[i].number != i) return false;
  return true;
}
// A row put in the middle shifts those after it, so their numbers have to change too before the
// code builds again.
static_assert(NumberedInOrder(), "a row's number is its place in the table");

// Takes each pair of rows once, 21 comparisons for seven rows.
constexpr bool WordsDistinct() {
  for (std::size_t i = 0; i < kTopics.size(); ++i) {
    // A single empty word would differ from the other six and pass the comparison below, so it is
    // refused here.
    if (kTopics[i].word.empty()) return false;
    // j stops short of i, so a row is not compared with itself: "step" at i = 1 meets just
    // "parentheses", and i = 0 meets nothing.
    for (std::size_t j = 0; j < i; ++j)
      if (kTopics[i].word == kTopics[j].word) return false;
  }
  return true;
}
static_assert(WordsDistinct(), "every topic has a word of its own");

}  // namespace

// The span takes its length from the array and stays valid for the whole run, since kTopics has
// static storage.
std::span<const TopicRow> TopicRows() { return kTopics; }

// at() checks the range before the reference is made: 6 gives the practice row, 7 throws. The
// parameter is unsigned, so a -1 passed in arrives as 65535 and throws too.
const TopicRow& TopicRowOf(std::uint16_t number) { return kTopics.at(number); }

}  // namespace cltutor
