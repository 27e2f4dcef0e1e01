/*
 * Turns a score into a grade, shows both, reads a typed answer as a term and takes a topic's
 * windows down. ShowGradeWindow chains GradeFor, GradeText and ScoreText, and all writing goes to
 * the window that is current at that moment. Two exceptions steer control: AnswerPointJump from
 * the parser ends in ReadTerm and becomes a flag, while LessonPointJump starts in LeaveTopic once
 * the windows are closed.
 */
#include "topics/topic_frame.h"

#include "screen/cp866.h"
#include "screen/window_effects.h"
#include "shell/decimal_text.h"
#include "shell/recovery_points.h"
#include "terms/term_reader.h"

namespace cltutor {

namespace {

constexpr auto kTopEnglish = Cp866("I impressed greatly of your knowledge");
constexpr auto kTopRussian = Cp866("Вы хоpошо знаете тему");
constexpr auto kMiddleEnglish = Cp866("Not bad");
constexpr auto kMiddleRussian = Cp866("Неплохо");
constexpr auto kBottomEnglish = Cp866("You can hardly understand something");
constexpr auto kBottomRussian = Cp866("Вам следует поучиться чему-нибудь дpугому");

constexpr int kGradeColumn = 12;
constexpr int kGradeScoreRow = 12;
constexpr int kGradeTextRow = 13;

}  // namespace

Grade GradeFor(std::int16_t score, GradeThresholds limits) {
  // The higher limit is tested first. With limits 20 and 10, a score of 21 is Top, 20 is Middle
  // and 10 is Bottom.
  if (score > limits.Top) return Grade::Top;
  if (score > limits.Middle) return Grade::Middle;
  return Grade::Bottom;
}

std::string_view GradeText(Grade grade, Language language) {
  const bool english = language == Language::English;
  switch (grade) {
    case Grade::Top:
      return english ? kTopEnglish.view() : kTopRussian.view();
    case Grade::Middle:
      return english ? kMiddleEnglish.view() : kMiddleRussian.view();
    case Grade::Bottom:
      break;
  }
  return english ? kBottomEnglish.view() : kBottomRussian.view();
}

void ShowGradeWindow(Language language, std::int16_t score, GradeThresholds limits,
                     bool withResult) {
  Window grade = ExplodeOpen(kGradeWindowSpec);
  if (withResult) {
    MoveCursor(kGradeColumn, kGradeScoreRow);
    WriteText(ScoreText(score));
    MoveCursor(kGradeColumn, kGradeTextRow);
    WriteText(GradeText(GradeFor(score, limits), language));
    WaitForKey();
  }
  ImplodeClose(grade);
}

std::string ScoreText(std::int16_t score) { return DecimalText(score); }

// Works on whichever window is current, so ShowScore raises the score window before it calls this.
void WriteScore(std::int16_t score, int column) {
  ClearWindow();
  MoveCursor(column, 1);
  WriteText(ScoreText(score));
}

void ShowScore(Window scoreWindow, std::int16_t score, int column, std::uint16_t& previousMode,
               std::uint8_t shadowColour) {
  RaiseWindow(scoreWindow);
  WriteScore(score, column);
  if (previousMode == Automatic) {
    AddShadow(scoreWindow, shadowColour);
    // The new value differs from Automatic, so later calls write the score without adding a second
    // shadow.
    previousMode = kScoreShadowGiven;
  }
}

std::string_view TextOf(std::span<const char> text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] != '\0') ++length;
  return {text.data(), length};
}

void SetText(std::span<char> text, std::string_view value) {
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < value.size() ? value[i] : '\0';
}

TermReading ReadTerm(std::span<const char> text) {
  TermReading reading;
  try {
    // The position is a field of the result, so it is still there for the caller when the parser
    // throws.
    reading.term = ParseSequence(reading.pos, std::string_view(text.data(), text.size()),
                                 kEndMarker);
    reading.readable = true;
  } catch (const AnswerPointJump&) {
    reading.term = nullptr;
  }
  return reading;
}

void CloseWithShadows(std::span<Window> windows) {
  for (auto w = windows.rbegin(); w != windows.rend(); ++w) CloseShadowed(*w);
}

void LeaveTopic(std::span<Window> windows) {
  // The throw ends this function, so the windows must be closed before it.
  CloseWithShadows(windows);
  throw LessonPointJump{};
}

}  // namespace cltutor
