// One topic as the lesson knows it: a row of the topic table. The shell builds
// its menus from the rows and the lesson loop runs a row's driver; nothing
// outside the table names a topic by its number.
#pragma once

#include <cstdint>
#include <string_view>

#include "basics/language.h"
#include "topics/kit/lesson_state.h"
#include "topics/kit/mode_menu.h"
#include "topics/kit/topic_frame.h"

namespace cltutor {

struct TopicRow;

// A topic driver: sets topicScore to 0 and scores into it; returns at the
// topic's end, or throws LessonPointJump when the student leaves it with
// every window of its screen closed.
using TopicDriver = void (*)(const TopicRow& topic, LessonState& lesson, std::int16_t& topicScore);

// Grade limits that may grow with what the student made (the combinators
// defined, say): base + perItem × items.
struct GradeLimits {
  GradeThresholds base;
  GradeThresholds perItem{};

  constexpr GradeThresholds For(std::uint16_t items = 0) const {
    return {.Top = static_cast<std::int16_t>(base.Top + perItem.Top * items),
            .Middle = static_cast<std::int16_t>(base.Middle + perItem.Middle * items)};
  }
};

struct TopicRow {
  std::uint16_t number = 0;
  // The topic's stable word, as the answer log and the class report name it:
  // it never changes when the table does.
  std::string_view word;
  Bilingual name;         // the topic menu's item, a blank before it
  Bilingual explanation;  // the explanation panel's text, its inner blanks as stored
  ModeMenu modeMenu;      // empty: the topic has no mode menu and keeps the mode
  GradeLimits limits;
  TopicDriver driver = nullptr;
  // A topic added to those of the plain tutor: cltutor --plain leaves it out
  // of the topic menu. Additions stand after the others.
  bool addition = false;
};

}  // namespace cltutor
