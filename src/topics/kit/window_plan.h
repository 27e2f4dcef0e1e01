// Window plans: the constant description of one window of a topic screen
// with its title and shadow, and the windows of a screen opened from their
// plans in order and closed, each with its shadow, in the reverse order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "basics/language.h"
#include "basics/recovery_points.h"
#include "screen/colours.h"
#include "screen/screen_services.h"

namespace cltutor {

struct WindowPlan {
  WindowSpec layout;
  Bilingual title{};  // placed top centre; none when both texts are empty
  bool shadowed = false;  // opened with OpenShadowed, else OpenWindow
  std::uint8_t shadowColour = colour::Black;
};

// Opens windows[i] from plans[i], in order, titles in the lesson language.
void OpenPlannedWindows(std::span<const WindowPlan> plans, std::span<Window> windows,
                        Language language);
// Closes every open window of the span with its shadow, the last one first;
// the handles are emptied.
void ClosePlannedWindows(std::span<Window> windows);

// The windows of one screen, reached by role: an enum whose values are the
// positions of the plans.
template <std::size_t N>
struct ScreenWindows {
  std::array<Window, N> windows{};

  void Open(const std::array<WindowPlan, N>& plans, Language language) {
    OpenPlannedWindows(plans, windows, language);
  }
  void Close() { ClosePlannedWindows(windows); }
  // Leaves the topic through the LessonPoint with every window closed.
  [[noreturn]] void Leave() {
    Close();
    throw LessonPointJump{};
  }

  template <typename Role>
  Window operator[](Role role) const {
    return windows[static_cast<std::size_t>(role)];
  }
};

}  // namespace cltutor
