// One exercise handed to a kind's screen from outside its topic (the
// practice): the texts the topic's own exercise holds, and the two lines the
// practice shows on the screen's free top row. The kind's "one exercise"
// entry opens its screen, works the exercise in Do-it-yourself mode as the
// topic works its own (judged, hinted, diagnosed, scored), waits for a key
// and closes the screen.
#pragma once

#include <cstdint>
#include <string>

#include "basics/language.h"
#include "screen/screen_services.h"

namespace cltutor {

struct GivenExercise {
  std::string task;    // CP866: the term to parenthesise, the redex, the term, the lambda term
  std::string answer;  // parentheses: the full form; a step: the reduct; else unused
  char combinator = 0;    // a step: the combinator to contract
  std::string levelLine{};   // "Level 3 of 5"; empty: none
  std::string reasonLine{};  // why the exercise was chosen; empty: none
};

struct GivenOutcome {
  bool passed = false;  // every answer was right in the end: the program gave none
  int points = 0;       // what the exercise added to the score
};

// The screen's top row, above the frame of every topic screen, which no
// topic writes (the bottom row holds a KeyLine's frame on some): the level
// and the reason from column 3 (0-based).
inline constexpr int kGivenLineColumn = 3;
inline constexpr int kGivenLineRow = 0;

// A window on the top row, as wide as its text, with the exercise's
// level and reason, open while the object lives (none when both are empty);
// the current window stays current.
class GivenLines {
 public:
  explicit GivenLines(const GivenExercise& given);
  ~GivenLines();
  GivenLines(const GivenLines&) = delete;
  GivenLines& operator=(const GivenLines&) = delete;

 private:
  Window row_;
};

}  // namespace cltutor
