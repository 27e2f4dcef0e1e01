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

// --- Window layouts ------------------------------------------------------------

// How a window looks: the colours inside, the frame (drawn in frameFore on
// the same background) and the flags.
struct WindowLook {
  std::uint8_t fore = colour::White;
  std::uint8_t back = colour::Blue;
  std::uint8_t frameFore = colour::White;
  bool framed = true;
  std::array<char, 9> frameChars = kSingleFrame;
  bool cursorShown = false;
  bool wraps = false;
  bool startsHidden = false;

  constexpr WindowLook Hidden() const {
    WindowLook look = *this;
    look.startsHidden = true;
    return look;
  }
};

// The corners of a window on the screen, frame included.
struct Corners {
  std::uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

// The layout of a window at `at` that looks as `look` says.
constexpr WindowSpec Box(Corners at, const WindowLook& look) {
  return {.Left = at.left, .Top = at.top, .Right = at.right, .Bottom = at.bottom,
          .TextFore = look.fore, .TextBack = look.back,
          .CursorShown = look.cursorShown, .Wraps = look.wraps, .StartsHidden = look.startsHidden,
          .Framed = look.framed, .FrameChars = look.frameChars,
          .FrameFore = look.frameFore, .FrameBack = look.back};
}

// Takes a window off the screen together with its shadow; both keep their cells.
void HideWithShadow(Window w);

// --- Window plans -----------------------------------------------------------------

struct WindowPlan {
  WindowSpec layout;
  Bilingual title{};  // placed top centre; none when both texts are empty
  bool shadowed = false;  // opened with OpenShadowed, else OpenWindow
  std::uint8_t shadowColour = colour::Black;
};

// The plan of a window opened with a shadow of `shadowColour`.
constexpr WindowPlan Shadowed(WindowSpec layout, Bilingual title, std::uint8_t shadowColour) {
  return {.layout = layout, .title = title, .shadowed = true, .shadowColour = shadowColour};
}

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
