#include "screen/window_effects.h"

#include <algorithm>
#include <cstdlib>

#include "screen/window_box.h"

namespace cltutor {

namespace {

struct Corners {
  int left, top, right, bottom;
};

std::uint16_t Coordinate(int v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF)); }

WindowSpec WithCorners(WindowSpec spec, Corners c) {
  spec.Left = Coordinate(c.left);
  spec.Top = Coordinate(c.top);
  spec.Right = Coordinate(c.right);
  spec.Bottom = Coordinate(c.bottom);
  return spec;
}

bool Resize(Window w, Corners c) {
  return ResizeWindow(w, Coordinate(c.left), Coordinate(c.top), Coordinate(c.right),
                      Coordinate(c.bottom));
}

// Steps of growing and shrinking: the longer side moves by its ratio to the
// shorter one, the shorter by one.
struct Steps {
  int x = 1, y = 1;
};

Steps StepsOf(int width, int height) {
  if (width >= height) return {width / height, 1};
  return {1, height / width};
}

}  // namespace

Window ExplodeOpen(const WindowSpec& spec) {
  WindowSpec shown = spec;
  shown.StartsHidden = false;
  const int L = spec.Left, T = spec.Top;
  const int R = std::min<int>(spec.Right, kScreenColumns - 1);
  const int B = std::min<int>(spec.Bottom, kScreenRows - 1);
  if (R - L <= 0 || B - T <= 0) return OpenWindow(shown);  // no box to grow

  const Steps step = StepsOf(R - L, B - T);
  const int c = (R - L - 1) / 2 + L, r = (B - T - 1) / 2 + T;
  Corners now{c, r, c + 1, r + 1};
  Window w = OpenWindow(WithCorners(shown, now));
  while (now.left >= L + step.x && now.top >= T + step.y) {
    DelayMs(5);
    now = {now.left - step.x, now.top - step.y, now.right + step.x, now.bottom + step.y};
    Resize(w, now);
  }
  Resize(w, {L, T, R, B});
  return w;
}

void ImplodeClose(Window& w) {
  if (!w) return;
  RemoveShadow(w);
  WindowSpec spec = GetWindowSpec(w);
  spec.StartsHidden = !WindowShown(w);
  Corners now{spec.Left, spec.Top, spec.Right, spec.Bottom};
  if (now.right - now.left > 0 && now.bottom - now.top > 0) {
    const Steps step = StepsOf(now.right - now.left, now.bottom - now.top);
    while (now.left <= now.right - step.x || now.top <= now.bottom - step.y) {
      DelayMs(3);
      CloseWindow(w);
      now = {now.left + step.x, now.top + step.y, now.right - step.x, now.bottom - step.y};
      w = OpenWindow(WithCorners(spec, now));  // crossed corners are raised to the least box
    }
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
  s.TextFore = s.TextBack = s.FrameFore = s.FrameBack = colour;
  return s;
}

bool RoomForShadow(const WindowSpec& spec) { return spec.Right < 78 && spec.Bottom < 23; }

}  // namespace

Window OpenShadowed(const WindowSpec& spec, std::uint8_t colour) {
  WindowSpec placed = spec;
  NormaliseCorners(placed);  // the shadow follows the box as it will open
  Window shadow;
  if (RoomForShadow(placed)) shadow = OpenWindow(ShadowSpec(placed, colour));
  Window w = OpenWindow(spec);
  LinkShadow(w, shadow);
  return w;
}

void AddShadow(Window w, std::uint8_t colour) {
  if (!w) return;
  const WindowSpec spec = GetWindowSpec(w);
  if (!RoomForShadow(spec)) return;
  const Window current = CurrentWindow();
  RemoveShadow(w);  // a window carries one shadow at most
  WindowSpec s = ShadowSpec(spec, colour);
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
  LinkShadow(w, Window{});
}

void CloseShadowed(Window& w) {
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

Window FlyInOpen(FlightStarts& starts, const WindowSpec& target) {
  auto& entries = starts.Entries;
  if (entries.empty()) return OpenWindow(target);

  // The last pushed opens first, so the first pushed lies on top.
  int largest = 0;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    e->Opened = OpenWindow(WithCorners(target, {e->Left, e->Top, e->Right, e->Bottom}));
    e->DeltaLeft = static_cast<std::int16_t>(target.Left - e->Left);
    e->DeltaTop = static_cast<std::int16_t>(target.Top - e->Top);
    e->DeltaRight = static_cast<std::int16_t>(target.Right - e->Right);
    e->DeltaBottom = static_cast<std::int16_t>(target.Bottom - e->Bottom);
    for (int d : {e->DeltaLeft, e->DeltaTop, e->DeltaRight, e->DeltaBottom})
      largest = std::max(largest, std::abs(d));
  }

  if (largest >= 1) {
    for (int i = 1;; i += 2) {
      for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        // Integer division of signed values rounds toward zero. A box too
        // small for its frame is refused and the window stays for this step.
        Resize(e->Opened, {e->Left + i * e->DeltaLeft / largest, e->Top + i * e->DeltaTop / largest,
                           e->Right + i * e->DeltaRight / largest,
                           e->Bottom + i * e->DeltaBottom / largest});
      }
      if (i >= largest - 1) break;
    }
  }

  for (auto e = entries.rbegin(); e != entries.rend(); ++e)
    Resize(e->Opened, {target.Left, target.Top, target.Right, target.Bottom});
  Window result = entries.front().Opened;
  for (auto e = entries.rbegin(); e != entries.rend() - 1; ++e) CloseWindow(e->Opened);
  entries.clear();
  SelectWindow(result);
  return result;
}

}  // namespace cltutor
