/*
 * Writes the one-row key helps in the lesson language. Each help is a constant pairing a start
 * column with a text for each language, and all go through WriteKeyHelpText, which clears the
 * current window first. Arrows therefore have to be put after the text, and the caller must have
 * selected the right window.
 */
#include "topics/kit/key_help.h"

#include <string_view>

#include "basics/cp866.h"
#include "topics/kit/key_line_question.h"

namespace cltutor {

namespace {

constexpr char kArrowUp = '\x18';
constexpr char kArrowDown = '\x19';

constexpr auto kEditRussian = "Esc Выход       F1 изменение pежима         <──┘ ввод"_cp866;
constexpr auto kAnswerRussian = "Esc Выход       F1 изменение pежима         <──┘ ответ"_cp866;
constexpr auto kListRussian = "F1 изм.pежима         пеpедв. куpсоpа     <──┘ выб. альтеpн."_cp866;
constexpr auto kPatternRussian = "Для опpеделения свойства комбинатоpа поправьте образец"_cp866;

// The first column and text are the English ones, the second the Russian ones.
constexpr KeyLineText kEditHelp = {
    {5, 4}, {"Esc Exit         F1 change mode         <──┘ enter"_cp866, kEditRussian}};
constexpr KeyLineText kEditHelpWithoutF1 = {
    {5, 4},
    {"Esc Exit                                <──┘ enter"_cp866,
     "Esc Выход                                   <──┘ ввод"_cp866}};
constexpr KeyLineText kAnswerHelp = {
    {5, 4}, {"Esc Exit         F1 change mode         <──┘ answer"_cp866, kAnswerRussian}};
constexpr KeyLineText kListHelp = {
    {3, 2}, {"F1 change mode         cursor moving     <──┘ make choise"_cp866, kListRussian}};
// The English text is plain ASCII, which has the same bytes in CP866, so it needs no conversion.
constexpr KeyLineText kPatternHelp = {{10, 2}, {"Correct the pattern, please", kPatternRussian}};

// The arrows of the list help, in the gap its text leaves.
constexpr ByLanguage<int> kListArrowDown = {22, 20};

void Put(int column, std::string_view text) {
  // CP866 has one byte for a character, so the size in bytes is also the width in cells.
  PutText(column, 1, text, static_cast<int>(text.size()));
}

void Write(const KeyLineText& help, Language language) { WriteKeyHelpText(help, language); }

}  // namespace

void WriteKeyHelpText(const KeyLineText& help, Language language) {
  ClearWindow();
  Put(help.column.In(language), help.text.In(language));
}

void PutKeyArrows(int downColumn, int upColumn) {
  // The view is given its length of 1 because a single char has no terminator to end it.
  Put(downColumn, std::string_view(&kArrowDown, 1));
  Put(upColumn, std::string_view(&kArrowUp, 1));
}

void WriteEditKeyHelp(Language language) { Write(kEditHelp, language); }

void WriteEditKeyHelpWithoutF1(Language language) { Write(kEditHelpWithoutF1, language); }

void WriteAnswerKeyHelp(Language language) { Write(kAnswerHelp, language); }

void WriteListKeyHelp(Language language) {
  Write(kListHelp, language);
  // In English the arrows land on columns 22 and 24, within the blanks before "cursor moving"; in
  // Russian on 20 and 22. A change to the text or its start column must keep this gap in place.
  const int down = kListArrowDown.In(language);
  PutKeyArrows(down, down + 2);
}

void WritePatternKeyHelp(Language language) { Write(kPatternHelp, language); }

}  // namespace cltutor
