// Why an answer is wrong, told on the topic screen: the engine's diagnosis of
// the answer, its explanation written in a place of the screen that shows
// nothing at that moment, in that window's own colours, until the next answer
// starts. A plain lesson (cltutor --plain) shows none.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basics/language.h"
#include "screen/screen_services.h"
#include "terms/diagnosis.h"
#include "terms/term_model.h"

namespace cltutor {

// The term's lambda form whole, for a diagnosis to read back; empty when it
// is longer than a line of 80 characters.
std::string WholeTermText(const TermNode* term);

// Rows of a window that a screen keeps free for the explanation.
struct MistakePlace {
  int column = 1;
  int row = 1;
  int width = 0;  // characters a row holds
  int rows = 1;
};

// The diagnosis of a typed answer to a step from `before` (a text, read as a
// term above a mark and given back) to `expected`; Unknown when the text
// does not read or the store lacks the room to read it.
Diagnosis DiagnoseTypedAnswer(StepKind kind, std::span<const char> before,
                              const TermNode* expected, std::string_view answer);

// The explanation of one screen: shown after a wrong answer, taken away when
// the next answer starts. Only what it wrote is ever blanked again.
struct MistakeNote {
  Window window;
  MistakePlace place;
  bool plain = false;  // a plain lesson shows no explanation
  std::vector<std::string> shown{};  // the rows written, as they stand there

  // Writes the explanation at the place, in the window's colours, broken
  // into its rows; nothing for one that needs more rows, nor for a Right or
  // Unknown answer. The current window and its colours stay.
  void Show(const Diagnosis& diagnosis, Language language);
  // Blanks the place again where the explanation still stands as written:
  // a text the screen has put there since stays.
  void Clear();
};

}  // namespace cltutor
