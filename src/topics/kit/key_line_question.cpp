/*
 * Writes a text on the first row of a given window and, for a question, waits for one key and
 * compares its character with the proposed letter.
 */
#include "topics/kit/key_line_question.h"

#include <string_view>

namespace cltutor {

void WriteOnKeyLine(Window keyLine, const KeyLineText& text, Language language) {
  SelectWindow(keyLine);
  ClearWindow();
  MoveCursor(text.column.In(language), 1);
  WriteText(text.text.In(language));
}

bool AnswersYes(Window keyLine, const KeyLineQuestion& question, Language language) {
  WriteOnKeyLine(keyLine, question.question, language);
  const int letterColumn = question.answerColumn.In(language);
  const std::string_view yes = question.answer.In(language);
  MoveCursor(letterColumn, 1);
  WriteText(yes);
  MoveCursor(letterColumn, 1);
  const char typed = static_cast<char>(WaitForKey().ch);
  PutText(letterColumn, 1, std::string_view(&typed, 1), 1);
  // Case matters, and an empty answer text gives false before front() is reached.
  return !yes.empty() && typed == yes.front();
}

}  // namespace cltutor
