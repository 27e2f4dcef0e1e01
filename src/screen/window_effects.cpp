/*
 * Computes sequences of box corners and plays them by opening, resizing and closing windows
 * through the screen services. Exploding and imploding take their corners from ExplodeBoxes and
 * ImplodeBoxes and pause between steps. A flight keeps its state in FlightStarts:
 * OpenFlightWindows stores a window and distances in each pushed entry, MoveFlightWindows reads
 * them, and LandFlight empties the stack. A shadow is a window of its own, linked to its owner so
 * that RemoveShadow can find it.
 */
#include "screen/window_effects.h"

#include <algorithm>
#include <cstdlib>

#include "screen/window_box.h"

namespace cltutor {

namespace {


// Effects may compute corners below zero; these become 0 instead of wrapping to a large unsigned
// value.
std::uint16_t Coordinate(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }

WindowSpec WithCorners(WindowSpec layout, EffectBox c) {
  layout.Left = Coordinate(c.Left);
  layout.Top = Coordinate(c.Top);
  layout.Right = Coordinate(c.Right);
  layout.Bottom = Coordinate(c.Bottom);
  return layout;
}

bool Resize(Window w, EffectBox c) {
  return ResizeWindow(w, Coordinate(c.Left), Coordinate(c.Top), Coordinate(c.Right),
                      Coordinate(c.Bottom));
}

// Steps of growing and shrinking: the longer side moves by its ratio to the
// shorter one, the shorter by one.
struct Steps {
  int x = 1, y = 1;
};

// For 60 by 16 the steps are 3 and 1. Both sides must be above zero, which the callers check
// first, or the division would fail.
Steps StepsOf(int width, int height) {
  if (width >= height) return {width / height, 1};
  return {1, height / width};
}

}  // namespace

std::vector<EffectBox> ExplodeBoxes(const WindowSpec& layout) {
  const int L = layout.Left, T = layout.Top;
  const int R = std::min<int>(layout.Right, kScreenColumns - 1);
  const int B = std::min<int>(layout.Bottom, kScreenRows - 1);
  if (R - L <= 0 || B - T <= 0) return {{L, T, R, B}};  // no box to grow
  const Steps step = StepsOf(R - L, B - T);
  // Corners 10, 4, 70, 20 start from the box 39, 11, 40, 12 at the centre.
  const int c = (R - L - 1) / 2 + L, r = (B - T - 1) / 2 + T;
  std::vector<EffectBox> boxes{{c, r, c + 1, r + 1}};
  // Stops as soon as either side has no room for a full step. The example above takes seven steps
  // of 3 and 1 and ends at 18, 4, 61, 19, which is why ExplodeOpen finishes with a resize to the
  // exact corners.
  for (EffectBox now = boxes.back(); now.Left >= L + step.x && now.Top >= T + step.y;) {
    now = {now.Left - step.x, now.Top - step.y, now.Right + step.x, now.Bottom + step.y};
    boxes.push_back(now);
  }
  return boxes;
}

std::vector<EffectBox> ImplodeBoxes(const WindowSpec& present) {
  EffectBox now{present.Left, present.Top, present.Right, present.Bottom};
  if (now.Right - now.Left <= 0 || now.Bottom - now.Top <= 0) return {};
  const Steps step = StepsOf(now.Right - now.Left, now.Bottom - now.Top);
  std::vector<EffectBox> boxes;
  // Goes on while either direction has room, so corners may cross. From 0, 0, 10, 4 with steps 2
  // and 1 the last of three boxes is 6, 3, 4, 1.
  while (now.Left <= now.Right - step.x || now.Top <= now.Bottom - step.y) {
    now = {now.Left + step.x, now.Top + step.y, now.Right - step.x, now.Bottom - step.y};
    boxes.push_back(now);
  }
  return boxes;
}

Window ExplodeOpen(const WindowSpec& layout) {
  WindowSpec shown = layout;
  shown.StartsHidden = false;
  const std::vector<EffectBox> boxes = ExplodeBoxes(layout);
  Window w = OpenWindow(WithCorners(shown, boxes.front()));  // a framed box opens as 3x3
  for (std::size_t k = 1; k < boxes.size(); ++k) {
    DelayMs(5);
    Resize(w, boxes[k]);
  }
  Resize(w, {layout.Left, layout.Top, layout.Right, layout.Bottom});
  return w;
}

void ImplodeClose(Window& w) {
  if (!w) return;
  RemoveShadow(w);
  WindowSpec layout = GetWindowSpec(w);
  // Each step opens a new window, so a hidden one has to be marked hidden or it would appear while
  // shrinking.
  layout.StartsHidden = !WindowShown(w);
  for (const EffectBox& box : ImplodeBoxes(layout)) {
    DelayMs(3);
    // The window is replaced, not resized: the handle in w changes at every step, and the old text
    // is not carried over.
    CloseWindow(w);
    w = OpenWindow(WithCorners(layout, box));  // crossed corners are raised to the least box
  }
  CloseWindow(w);
}

namespace {

// The frameless window one cell right and down of the corners, in one colour.
WindowSpec ShadowSpec(const WindowSpec& of, std::uint8_t colour) {
  WindowSpec s;
  s.Left = static_cast<std::uint16_t>(of.Left + 1);
  s.Top = static_cast<std::uint16_t>(of.Top + 1);
  s.Right = static_cast<std::uint16_t>(of.Right + 1);
  s.Bottom = static_cast<std::uint16_t>(of.Bottom + 1);
  // One colour for text and background makes every cell a solid block, whatever character it
  // holds.
  s.TextFore = s.TextBack = s.FrameFore = s.FrameBack = colour;
  return s;
}

bool RoomForShadow(const WindowSpec& layout) { return layout.Right < 78 && layout.Bottom < 23; }

}  // namespace

Window OpenShadowed(const WindowSpec& layout, std::uint8_t colour) {
  WindowSpec placed = layout;
  NormaliseCorners(placed);  // the shadow follows the box as it will open
  Window shadow;
  // Opened before the window so that the window lies over it. Without room the handle stays empty
  // and is linked as such.
  if (RoomForShadow(placed)) shadow = OpenWindow(ShadowSpec(placed, colour));
  Window w = OpenWindow(layout);
  LinkShadow(w, shadow);
  return w;
}

void AddShadow(Window w, std::uint8_t colour) {
  if (!w) return;
  const WindowSpec layout = GetWindowSpec(w);
  // Returns before RemoveShadow, so a window without room keeps a shadow it already has.
  if (!RoomForShadow(layout)) return;
  const Window current = CurrentWindow();
  RemoveShadow(w);  // a window carries one shadow at most
  WindowSpec s = ShadowSpec(layout, colour);
  // Opened hidden so that it does not cover w before ShowBeneath puts it in its place.
  s.StartsHidden = true;
  const Window shadow = OpenWindow(s);
  // The shadow of a hidden window waits, hidden, until the window is raised.
  if (WindowShown(w)) ShowBeneath(shadow, w);
  LinkShadow(w, shadow);
  SelectWindow(current);
}

void RemoveShadow(Window w) {
  Window shadow = ShadowOf(w);
  if (!shadow) return;
  CloseWindow(shadow);
  // Unlinked so that w does not keep the handle of a closed window.
  LinkShadow(w, Window{});
}

void CloseShadowed(Window& w) {
  // The shadow is found through w, so it has to go while w is still open.
  RemoveShadow(w);
  CloseWindow(w);
}

void PushFlightStart(FlightStarts& starts, std::uint16_t left, std::uint16_t top,
                     std::uint16_t right, std::uint16_t bottom) {
  FlightStart entry;
  entry.Left = left;
  entry.Top = top;
  entry.Right = right;
  entry.Bottom = bottom;
  starts.Entries.push_back(entry);
}

int OpenFlightWindows(FlightStarts& starts, const WindowSpec& target) {
  // The last pushed opens first, so the first pushed lies on top.
  int largest = 0;
  for (auto e = starts.Entries.rbegin(); e != starts.Entries.rend(); ++e) {
    e->Opened = OpenWindow(WithCorners(target, {e->Left, e->Top, e->Right, e->Bottom}));
    // Distances are signed: a start at 72 with a target at 10 gives -62.
    e->DeltaLeft = static_cast<std::int16_t>(target.Left - e->Left);
    e->DeltaTop = static_cast<std::int16_t>(target.Top - e->Top);
    e->DeltaRight = static_cast<std::int16_t>(target.Right - e->Right);
    e->DeltaBottom = static_cast<std::int16_t>(target.Bottom - e->Bottom);
    for (int d : {e->DeltaLeft, e->DeltaTop, e->DeltaRight, e->DeltaBottom})
      largest = std::max(largest, std::abs(d));
  }
  return largest;
}

std::vector<int> FlightSteps(int distance) {
  std::vector<int> steps;
  if (distance < 1) return steps;
  // Distance 7 gives 1, 3, 5, 7 and distance 6 gives 1, 3, 5. A step never exceeds the distance,
  // and for an even one the last unit is left to LandFlight.
  for (int i = 1;; i += 2) {
    steps.push_back(i);
    if (i >= distance - 1) return steps;
  }
}

// Positions are computed from the start corners each time, so rounding does not add up. All
// corners share one distance and so arrive together: a delta of -9 at step 5 of 20 moves a corner
// by -2.
void MoveFlightWindows(FlightStarts& starts, int step, int distance) {
  if (distance < 1) return;
  for (auto e = starts.Entries.rbegin(); e != starts.Entries.rend(); ++e) {
    // Integer division of signed values rounds toward zero. A box too small
    // for its frame is refused and the window stays for this step.
    Resize(e->Opened, {e->Left + step * e->DeltaLeft / distance, e->Top + step * e->DeltaTop / distance,
                       e->Right + step * e->DeltaRight / distance,
                       e->Bottom + step * e->DeltaBottom / distance});
  }
}

Window LandFlight(FlightStarts& starts, const WindowSpec& target) {
  auto& entries = starts.Entries;
  if (entries.empty()) return Window{};
  for (auto e = entries.rbegin(); e != entries.rend(); ++e)
    Resize(e->Opened, {target.Left, target.Top, target.Right, target.Bottom});
  Window result = entries.front().Opened;
  // Stops before the last reverse entry, which is the first pushed one and the window being
  // returned.
  for (auto e = entries.rbegin(); e != entries.rend() - 1; ++e) CloseWindow(e->Opened);
  entries.clear();
  SelectWindow(result);
  return result;
}

Window FlyInOpen(FlightStarts& starts, const WindowSpec& target) {
  if (starts.Entries.empty()) return OpenWindow(target);  // nothing to fly from
  const int distance = OpenFlightWindows(starts, target);
  for (int step : FlightSteps(distance)) MoveFlightWindows(starts, step, distance);
  return LandFlight(starts, target);
}

}  // namespace cltutor
