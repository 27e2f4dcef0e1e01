// Why an answer is wrong, told on the topic screen: the engine's diagnosis of
// the answer, its explanation written in a place of the screen that shows
// nothing at that moment, in that window's own colours, while the student
// types the next answer: it goes when that answer is given. A plain lesson
// (cltutor --plain) shows none.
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

// The term before a step that changes it in place, kept for the diagnosis of
// the answers to the step: a copy with its sharing (a redex shared by two
// places is one), above the store's use. None in a plain lesson, or when the
// store cannot spare its nodes with room left for the step.
const TermNode* KeepTermBeforeStep(const TermNode* term, bool plain);
// Once the step is settled: gives back the nodes above `mark` that the term
// no longer reaches, the kept copy among them, and returns the term (it may
// have moved). A plain lesson keeps no copy and gives back nothing.
TermNode* DropTermBeforeStep(TermStoreMark mark, TermNode* term, bool plain);

// The diagnosis of a typed answer to a step from `before` to `expected`;
// Unknown when there is no term before the step.
Diagnosis DiagnoseAnswer(StepKind kind, const TermNode* before, const TermNode* expected,
                         std::string_view answer);

// Rows of a window that a screen keeps free for the explanation.
struct MistakePlace {
  int column = 1;
  int row = 1;
  int width = 0;  // characters a row holds
  int rows = 1;
};

// The same with the term before the step as a text (read above a mark and
// given back); Unknown when it does not read or the store lacks the room.
Diagnosis DiagnoseTypedAnswer(StepKind kind, std::span<const char> before,
                              const TermNode* expected, std::string_view answer);

// The explanation of one screen: shown after a wrong answer, taken away when
// the next answer is given. Only what it wrote is ever blanked again.
struct MistakeNote {
  Window window;
  MistakePlace place;
  bool plain = false;  // a plain lesson shows no explanation
  std::vector<std::string> shown{};  // the rows written, as they stand there

  // Writes the explanation at the place, in the window's colours, broken
  // into its rows; nothing for one that needs more rows, nor for a Right
  // answer (an Unknown one gets the general line the checker prints too).
  // The current window and its colours stay.
  void Show(const Diagnosis& diagnosis, Language language);
  // Blanks the place again where the explanation still stands as written:
  // a text the screen has put there since stays.
  void Clear();
};

}  // namespace cltutor
