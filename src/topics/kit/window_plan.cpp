/*
 * Opens a screen's windows from constant plans and closes them in reverse; the caller's span of
 * handles is the only link between the two.
 */
#include "topics/kit/window_plan.h"

#include "screen/window_effects.h"

namespace cltutor {

namespace {
constexpr int kTopCentre = 2;
}  // namespace

void OpenPlannedWindows(std::span<const WindowPlan> plans, std::span<Window> windows,
                        Language language) {
  // The shorter span ends the loop; handles beyond it stay untouched.
  for (std::size_t i = 0; i < plans.size() && i < windows.size(); ++i) {
    const WindowPlan& plan = plans[i];
    windows[i] = plan.shadowed ? OpenShadowed(plan.layout, plan.shadowColour) : OpenWindow(plan.layout);
    const std::string_view title = plan.title.In(language);
    if (!title.empty()) SetWindowTitle(windows[i], title, kTopCentre);
  }
}

void HideWithShadow(Window w) {
  HideWindow(w);
  RemoveShadow(w);
}

void ClosePlannedWindows(std::span<Window> windows) {
  // Empty handles are skipped, so a partly opened screen can be closed too.
  for (auto w = windows.rbegin(); w != windows.rend(); ++w)
    if (*w) CloseShadowed(*w);
}

}  // namespace cltutor
