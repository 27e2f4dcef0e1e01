// The run record every topic driver works with: the topic's row, the lesson,
// the score, the screen's windows by role, the PreviousMode, and the key
// help and mode menu of the screen's KeyLine (the window of Role::Key).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "basics/language.h"
#include "screen/line_editor.h"
#include "screen/screen_services.h"
#include "terms/term_model.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/engine_error_window.h"
#include "topics/kit/key_help.h"
#include "topics/kit/key_wait.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/mode_menu.h"
#include "topics/kit/topic_frame.h"
#include "topics/kit/topic_row.h"
#include "topics/kit/window_plan.h"

namespace cltutor {

// Whether a topic starts from the six standard combinators or keeps the
// table as the last topic left it.
enum class CombinatorStart : std::uint8_t { Kept, Standard };

template <typename Role, std::size_t N>
struct TopicRun {
  TopicRun(const TopicRow& row, LessonState& lessonState, std::int16_t& topicScore)
      : topic(row), lesson(lessonState), score(topicScore) {}
  TopicRun(const TopicRun&) = delete;  // the editor hooks hold on to the run
  TopicRun& operator=(const TopicRun&) = delete;

  const TopicRow& topic;
  LessonState& lesson;
  std::int16_t& score;
  ScreenWindows<N> screen{};
  PreviousMode previousMode{};
  std::optional<EngineErrorWindow> engineMessages;  // bound for the rest of the run
  TypedAhead typedAhead;  // the key that ended the last wait, for the edit after it

  Window operator[](Role role) const { return screen[role]; }
  Language language() const { return lesson.Language; }
  // Read afresh at every decision: F1 may change it in the middle of a step.
  ExerciseMode mode() const { return lesson.Mode; }

  // Opens the screen's windows from their plans, titles in the lesson language.
  void Open(const std::array<WindowPlan, N>& plans) { screen.Open(plans, language()); }

  // The start of the work once the screen is up: the engine's messages go
  // to the window of `messages`, the score is 0, the term store is fresh
  // and the combinator table as `table` says.
  void Begin(Role messages, CombinatorStart table) {
    engineMessages.emplace(screen[messages], language());
    score = 0;
    InitTermStore();
    if (table == CombinatorStart::Standard) InitCombinators();
  }

  // The mode menu of the topic's row, run from the screen's KeyLine; it does
  // nothing in a topic without one.
  ScreenModeMenu modeMenu() { return {topic.modeMenu, keyLine(), lesson, previousMode}; }

  // Selects the KeyLine and writes a key help there.
  void WriteKeyHelp(void (*help)(Language)) const {
    SelectWindow(screen[Role::Key]);
    help(language());
  }
  // The EditKeyHelp, which offers F1 only where the topic has a mode menu.
  void WriteEditKeyHelp() const {
    WriteKeyHelp(topic.modeMenu.empty() ? WriteEditKeyHelpWithoutF1 : ::cltutor::WriteEditKeyHelp);
  }

  // What the line editor gets: Esc closes the screen (`closeScreen`, or
  // every window of the run) and leaves the topic; F1 runs the mode menu, if
  // the topic has one.
  EditHooks editHooks(std::function<void()> closeScreen = {}) {
    if (!closeScreen) closeScreen = [this] { screen.Close(); };
    return TopicEditHooks(std::move(closeScreen), modeMenu());
  }

  // The screen's KeyLine; none on a screen without one.
  Window keyLine() const {
    if constexpr (requires { Role::Key; })
      return screen[Role::Key];
    else
      return {};
  }

  // Waits for any key, the KeyLine saying so; a key that edits goes on to
  // the edit that follows.
  KeyPress AwaitKey() {
    const KeyPress key = WaitForAnyKey(keyLine(), language());
    typedAhead.Keep(key);
    return key;
  }

  // A reader error in `typed`, edited from `fieldColumn` of `row` in the
  // current window: shows the cursor on the faulty character as typed (never
  // on the window's frame) until a key is pressed. `pos` is the reader's
  // position in the blank-free text. Returns the fault's index in `typed`.
  std::size_t AwaitAtFault(std::string_view typed, std::uint16_t pos, int fieldColumn, int row) {
    const std::size_t at = FaultIndexInTyped(typed, pos);
    MoveCursor(std::clamp(fieldColumn + static_cast<int>(at), 1, InnerWidth(CurrentWindow())), row);
    ShowCursor();
    AwaitKey();
    HideCursor();
    return at;
  }

  // Edits `text` in a field of `width` columns at the cursor, the cursor at
  // `position`; the key that ended the wait just before, if any, comes first.
  void Edit(std::span<char> text, std::uint16_t width, const EditHooks& hooks,
            std::size_t position = 0) {
    EditLine(text, width, hooks, {.position = position, .firstKey = typedAhead.Take()});
  }

  // The GradeWindow at the topic's end, with the row's limits for `items`.
  void ShowGrade(bool withResult, std::uint16_t items = 0) const {
    ShowGradeWindow(language(), score, topic.limits.For(items), withResult);
  }
};

}  // namespace cltutor
