// The program's ways of bringing windows onto the screen and taking them
// away: the exploding open, the imploding close, drop shadows and the fly-in
// of panels from a stack of start rectangles. All are built on the screen
// services and pause through DelayMs.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen_services.h"

namespace cltutor {

// Opens the window growing from its centre, 5 ms per step; always shown,
// whatever StartsHidden says.
Window ExplodeOpen(const WindowSpec& layout);
// Shrinks w toward its centre, 3 ms per step, closes it and empties the handle.
void ImplodeClose(Window& w);

// Opens the shadow (shown at once), then the window as its layout says, and
// selects the window. Meant for windows with Right < 78 and Bottom < 23;
// otherwise the window opens without a shadow.
Window OpenShadowed(const WindowSpec& layout, std::uint8_t colour);
// Gives an open window a shadow one cell right and down, shown directly
// beneath it; nothing when w is empty, Right >= 78 or Bottom >= 23.
// A shadow already there is replaced.
void AddShadow(Window w, std::uint8_t colour);
// Closes the shadow of w, if any, leaving w.
void RemoveShadow(Window w);
// Closes the shadow of w, if any, then w; empties the handle.
void CloseShadowed(Window& w);

// The corners of one box along an effect, as computed (before any clipping
// or raising by the screen services).
struct EffectBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const EffectBox&, const EffectBox&) = default;
};

// The boxes ExplodeOpen grows through: the first opened at the centre, then
// one per 5 ms step; the final resize to the layout's corners follows.
std::vector<EffectBox> ExplodeBoxes(const WindowSpec& layout);
// The boxes ImplodeClose reopens the window as, one per 3 ms step, starting
// from the present corners; the window is closed after the last.
std::vector<EffectBox> ImplodeBoxes(const WindowSpec& present);

// One start rectangle of a flight, with the window opened for it and the
// distances from its corners to the target corners.
struct FlightStart {
  std::uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  Window Opened;
  std::int16_t DeltaLeft = 0, DeltaTop = 0, DeltaRight = 0, DeltaBottom = 0;
};

// Last in, first out: back() is the most recently pushed.
struct FlightStarts {
  std::vector<FlightStart> Entries;
};

void PushFlightStart(FlightStarts& starts, std::uint16_t left, std::uint16_t top,
                     std::uint16_t right, std::uint16_t bottom);
// Opens a window at every start (the last pushed first) and flies them all to
// the target in odd steps without delay; the first-pushed window stays and is
// returned, the others are closed. The stack is left empty.
Window FlyInOpen(FlightStarts& starts, const WindowSpec& target);

// The pieces of FlyInOpen, in the order it runs them:
// opens a window at every start, the last pushed first, and stores the
// distances to the target; returns the largest absolute distance.
int OpenFlightWindows(FlightStarts& starts, const WindowSpec& target);
// The odd step values 1, 3, 5, ... up to the first that reaches distance - 1;
// none for distance 0.
std::vector<int> FlightSteps(int distance);
// Moves every window, the last pushed first, to start + step * delta / distance.
void MoveFlightWindows(FlightStarts& starts, int step, int distance);
// Moves every window to the target, closes all but the first pushed one,
// empties the stack, and selects and returns the remaining window.
Window LandFlight(FlightStarts& starts, const WindowSpec& target);

}  // namespace cltutor
