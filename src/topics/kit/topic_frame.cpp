/*
 * Turns a topic's score into text, grade and screen display, and ties the line editor's keys to
 * the mode menu. At the end ShowGradeWindow passes the score through GradeFor to GradeText. During
 * the lesson ShowScore and the mode menu share one PreviousMode, which decides whether the score
 * window gets its shadow.
 */
#include "topics/kit/topic_frame.h"

#include "basics/cp866.h"
#include "basics/decimal_text.h"
#include "screen/window_effects.h"
#include "topics/kit/key_help.h"

namespace cltutor {

namespace {

constexpr Bilingual kTopGrade = {"I impressed greatly of your knowledge"_cp866,
                                 "Вы хоpошо знаете тему"_cp866};
constexpr Bilingual kMiddleGrade = {"Not bad"_cp866, "Неплохо"_cp866};
constexpr Bilingual kBottomGrade = {"You can hardly understand something"_cp866,
                                    "Вам следует поучиться чему-нибудь дpугому"_cp866};

constexpr int kGradeColumn = 12;
constexpr int kGradeScoreRow = 12;
constexpr int kGradeTextRow = 13;

}  // namespace

Grade GradeFor(std::int16_t score, GradeThresholds limits) {
  // Strict tests from the top down: with limits 20 and 10, a score of 20 is Middle and 10 is
  // Bottom.
  if (score > limits.Top) return Grade::Top;
  if (score > limits.Middle) return Grade::Middle;
  return Grade::Bottom;
}

std::string_view GradeText(Grade grade, Language language) {
  switch (grade) {
    case Grade::Top: return kTopGrade.In(language);
    case Grade::Middle: return kMiddleGrade.In(language);
    case Grade::Bottom: break;
  }
  return kBottomGrade.In(language);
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

void AddPoints(std::int16_t& score, int points) {
  score = static_cast<std::int16_t>(score + points);
}

void WriteScore(std::int16_t score, int column) {
  ClearWindow();
  MoveCursor(column, 1);
  WriteText(ScoreText(score));
}

void ShowScore(Window scoreWindow, std::int16_t score, int column, PreviousMode& previous,
               std::uint8_t shadowColour) {
  // WriteScore clears whichever window is current, so the raise has to come before it.
  RaiseWindow(scoreWindow);
  WriteScore(score, column);
  if (previous.Untouched()) {
    AddShadow(scoreWindow, shadowColour);
    // Later calls skip the shadow until the menu runs again: opened from Automatic it lets the
    // next call add one, from Guided none.
    previous.scoreShadowGiven = true;
  }
}

void ScreenModeMenu::Run() const {
  if (!menu.empty()) RunModeMenu(menu, keyLine, lesson.Language, lesson.Mode, previous);
}

EditHooks TopicEditHooks(std::function<void()> closeScreen, const ScreenModeMenu& modeMenu) {
  EditHooks hooks{.closeWindows = std::move(closeScreen), .changeMode = {}};
  // The lambda copies modeMenu, but the copy still refers to the caller's LessonState and
  // PreviousMode, so both must outlive the hooks.
  if (!modeMenu.menu.empty())
    hooks.changeMode = [modeMenu] {
      modeMenu.Run();
      SelectWindow(modeMenu.keyLine);
      WriteEditKeyHelp(modeMenu.lesson.Language);
    };
  return hooks;
}

}  // namespace cltutor
