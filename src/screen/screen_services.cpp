/*
 * Holds the windows with their cells, a stack of the shown ones and one current window, and merges
 * them into a single image for the console. Output changes window cells only; the console sees
 * them when Present runs, as it does before a key read or a pause and at StopScreen. All functions
 * share one state object made on first use, so windows work without a console, while ReadKey and
 * DelayMs need StartScreen first. Window handles are looked up by id on use, and one that names no
 * window is ignored or answered with a default.
 */
#include "screen/screen_services.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "basics/random_source.h"
#include "screen/window_box.h"

namespace cltutor {

namespace {

// The current window need not be on the stack, since a hidden window can take output too. Each id
// on the stack must have a box in the map, because Compose looks them up with at(), which throws
// otherwise. Map nodes stay in place, so a pointer to one box survives the opening of others.
struct ScreenState {
  Console* console = nullptr;
  std::map<std::uint16_t, WindowBox> windows;
  std::vector<std::uint16_t> stack;  // shown windows, bottom first
  std::uint16_t current = 0;
  std::uint16_t screenWindow = 0;
  std::uint16_t lastId = 0;
  std::optional<std::uint8_t> pendingScan;
  std::uint8_t lastScan = 0;
  std::uint32_t keyReads = 0;  // keys taken from the console
  ScreenImage composed{};
  CursorState composedCursor{};
};

// The counter wraps from 65535 to 0; 0 is skipped because it marks an empty handle, and ids still
// in use are skipped so that no window is replaced.
std::uint16_t NewId(ScreenState& s) {
  do {
    ++s.lastId;
  } while (s.lastId == 0 || s.windows.contains(s.lastId));
  return s.lastId;
}

// Works on a copy of the layout and only stores the box; stacking and selecting are left to the
// caller.
std::uint16_t AddWindow(ScreenState& s, const WindowSpec& layout) {
  WindowSpec clipped = layout;
  NormaliseCorners(clipped);
  const std::uint16_t id = NewId(s);
  s.windows.emplace(id, MakeBox(clipped));
  return id;
}

// Passes its own local state to AddWindow instead of calling State(), whose static is still being
// initialised when this runs for the first time.
ScreenState FreshState() {
  ScreenState s;
  WindowSpec whole;
  whole.Right = kScreenColumns - 1;
  whole.Bottom = kScreenRows - 1;
  s.screenWindow = AddWindow(s, whole);
  s.stack.push_back(s.screenWindow);
  s.current = s.screenWindow;
  return s;
}

ScreenState& State() {
  static ScreenState state = FreshState();
  return state;
}

// The pointer holds until that window is closed or StartScreen replaces the state.
WindowBox* Find(Window w) {
  auto& s = State();
  auto it = s.windows.find(w.id);
  return it == s.windows.end() ? nullptr : &it->second;
}

WindowBox* Current() { return Find(Window{State().current}); }

bool Shown(std::uint16_t id) {
  const auto& stack = State().stack;
  return std::find(stack.begin(), stack.end(), id) != stack.end();
}

void Unstack(std::uint16_t id) { std::erase(State().stack, id); }

void PutOnTop(std::uint16_t id) {
  Unstack(id);
  State().stack.push_back(id);
}

// Rebuilds the whole image from blank cells on each call. Going through the stack bottom first
// lets a higher window overwrite those beneath it.
void Compose() {
  auto& s = State();
  for (auto& row : s.composed) row.fill(Cell{});
  for (std::uint16_t id : s.stack) {
    const WindowBox& box = s.windows.at(id);
    const int w = BoxWidth(box), h = BoxHeight(box);
    // Each row of the box as one run, cut at the screen's right edge.
    const int visible = std::min(w, kScreenColumns - box.Layout.Left);
    // A box at Left 70 with width 20 shows 10 columns; with Left at 80 or beyond, visible is not
    // positive and no row is copied.
    for (int y = 0; y < h && visible > 0; ++y) {
      const int sy = box.Layout.Top + y;
      if (sy >= kScreenRows) break;
      // Source rows lie w cells apart even when fewer are copied.
      std::copy_n(box.Cells.begin() + static_cast<std::ptrdiff_t>(y) * w, visible,
                  s.composed[static_cast<std::size_t>(sy)].begin() + box.Layout.Left);
    }
  }
  s.composedCursor = {};
  const WindowBox* box = Current();
  // Being on the stack is enough for the cursor to show, even where another window covers that
  // cell.
  if (box == nullptr || !box->CursorShown || !Shown(s.current)) return;
  // Column 1 is the first cell inside the frame: with Left 10 it falls on x 11 in a framed window
  // and on x 10 in a frameless one.
  const int offset = box->Layout.Framed ? 0 : 1;
  // Only these copies are clamped; the box keeps its own position, which output may have left one
  // column past the last.
  const int col = std::clamp(box->CursorColumn, MinCursorColumn(*box), MaxCursorColumn(*box));
  const int row = std::clamp(box->CursorRow, MinCursorRow(*box), MaxCursorRow(*box));
  const int x = box->Layout.Left + col - offset, y = box->Layout.Top + row - offset;
  if (x < kScreenColumns && y < kScreenRows) s.composedCursor = {x, y, true};
}

void Present() {
  auto& s = State();
  Compose();
  if (s.console != nullptr) s.console->Present(s.composed, s.composedCursor);
}

Console& RequireConsole() {
  auto* console = State().console;
  if (console == nullptr) throw std::logic_error("the screen is not started");
  return *console;
}

}  // namespace

// --- Start and stop -------------------------------------------------------

void StartScreen(Console& console) {
  // Replacing the state also clears the console pointer, so the pointer is set afterwards. Ids
  // start again from 1, so a handle kept from an earlier screen may name a new window.
  State() = FreshState();
  State().console = &console;
  SeedRandom(console.NowMs());
}

void StopScreen() {
  // Must come before the pointer is cleared, as Present sends nothing without a console. The
  // windows themselves remain.
  Present();
  State().console = nullptr;
}

Window ScreenWindow() { return Window{State().screenWindow}; }

// The reference is to the shared image, which the next composition overwrites.
const ScreenImage& ComposedScreen() {
  Compose();
  return State().composed;
}

CursorState ComposedCursor() {
  Compose();
  return State().composedCursor;
}

bool MonochromeDisplay() {
  const auto* console = State().console;
  return console != nullptr && console->Monochrome();
}

// --- Windows ----------------------------------------------------------------

Window OpenWindow(const WindowSpec& layout) {
  auto& s = State();
  const std::uint16_t id = AddWindow(s, layout);
  if (!layout.StartsHidden) s.stack.push_back(id);
  s.current = id;
  return Window{id};
}

void SelectWindow(Window w) {
  if (Find(w) != nullptr) State().current = w.id;
}

Window CurrentWindow() { return Window{State().current}; }

// With the stack 1, 5, 6, 7 and window 6 as the shadow of 5, raising 5 gives 1, 7, 6, 5.
void RaiseWindow(Window w) {
  WindowBox* box = Find(w);
  if (box == nullptr) return;
  // The shadow comes along, directly beneath its window.
  if (Find(box->Shadow) != nullptr) PutOnTop(box->Shadow.id);
  PutOnTop(w.id);
  State().current = w.id;
}

void ShowBeneath(Window w, Window above) {
  if (Find(w) == nullptr || w == above) return;
  auto& stack = State().stack;
  // Taken out before the search, because erasing shifts the elements and would invalidate an
  // iterator found earlier.
  Unstack(w.id);
  auto it = std::find(stack.begin(), stack.end(), above.id);
  stack.insert(it, w.id);  // on top when `above` is not shown
}

// The window stays current if it was, so output can go on while it is hidden.
void HideWindow(Window w) { Unstack(w.id); }

void CloseWindow(Window& w) {
  auto& s = State();
  if (Find(w) == nullptr || w.id == s.screenWindow) {
    w = Window{};  // the whole-screen window stays for the life of the screen
    return;
  }
  // Unstacked before the new current window is chosen, or the closed one could be picked from the
  // top. A linked shadow is not closed here; that is up to the caller.
  Unstack(w.id);
  s.windows.erase(w.id);
  if (s.current == w.id) s.current = s.stack.empty() ? s.screenWindow : s.stack.back();
  w = Window{};
}

bool WindowShown(Window w) { return w.id != 0 && Shown(w.id); }

bool ResizeWindow(Window w, std::uint16_t left, std::uint16_t top, std::uint16_t right,
                  std::uint16_t bottom) {
  WindowBox* box = Find(w);
  // Checked before anything is touched, so a refusal leaves the box as it was.
  if (box == nullptr || !CornersFit(box->Layout, left, top, right, bottom)) return false;
  MoveBox(*box, left, top, right, bottom);
  if (Shown(w.id)) PutOnTop(w.id);
  return true;
}

// The order is by ascending id, not by position on the stack.
std::vector<Window> OpenWindows() {
  std::vector<Window> open;
  for (const auto& [id, box] : State().windows) open.push_back(Window{id});
  return open;
}

std::string_view WindowTitle(Window w) {
  const WindowBox* box = Find(w);
  return box == nullptr ? std::string_view() : std::string_view(box->Title);
}

void SetWindowTitle(Window w, std::string_view title, int placement) {
  if (WindowBox* box = Find(w)) SetTitle(*box, title, placement);
}

WindowSpec GetWindowSpec(Window w) {
  const WindowBox* box = Find(w);
  return box != nullptr ? box->Layout : WindowSpec{};
}

int InnerWidth(Window w) {
  const WindowBox* box = Find(w);
  return box != nullptr ? InsideWidth(*box) : 0;
}

int InnerHeight(Window w) {
  const WindowBox* box = Find(w);
  return box != nullptr ? InsideHeight(*box) : 0;
}

void LinkShadow(Window w, Window shadow) {
  if (WindowBox* box = Find(w)) box->Shadow = shadow;
}

// Closing a shadow does not clear the link to it, so the link is checked here and a closed shadow
// gives an empty handle.
Window ShadowOf(Window w) {
  const WindowBox* box = Find(w);
  if (box == nullptr || Find(box->Shadow) == nullptr) return Window{};
  return box->Shadow;
}

// --- Output to the current window ------------------------------------------

void ClearWindow() {
  if (WindowBox* box = Current()) ClearInside(*box);
}

void MoveCursor(int column, int row) {
  WindowBox* box = Current();
  if (box == nullptr) return;
  box->CursorColumn = std::clamp(column, MinCursorColumn(*box), MaxCursorColumn(*box));
  box->CursorRow = std::clamp(row, MinCursorRow(*box), MaxCursorRow(*box));
}

int CursorColumn() {
  const WindowBox* box = Current();
  return box != nullptr ? box->CursorColumn : 1;
}

int CursorRow() {
  const WindowBox* box = Current();
  return box != nullptr ? box->CursorRow : 1;
}

void SetTextColour(std::uint8_t colour) {
  // Only the low four bits count: 0x1E sets colour 0x0E.
  if (WindowBox* box = Current()) box->Fore = colour & 0x0F;
}

void SetTextBackground(std::uint8_t colour) {
  if (WindowBox* box = Current()) box->Back = colour & 0x0F;
}

std::uint8_t TextAttribute() {
  const WindowBox* box = Current();
  return box != nullptr ? TextAttr(*box) : std::uint8_t{0x07};
}

void ShowCursor() {
  if (WindowBox* box = Current()) box->CursorShown = true;
}

void HideCursor() {
  if (WindowBox* box = Current()) box->CursorShown = false;
}

void PutText(int column, int row, std::string_view text, int n) {
  if (WindowBox* box = Current()) PutTextInBox(*box, column, row, text, n);
}

// Fills every element of the span, with blank Cell{} values when the window does not exist.
void ReadCells(Window w, int column, int row, std::span<Cell> cells) {
  const WindowBox* box = Find(w);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell* c = box != nullptr ? CellAt(*box, column + static_cast<int>(i), row) : nullptr;
    cells[i] = c != nullptr ? *c : Cell{};
  }
}

void WriteCells(Window w, int column, int row, std::span<const Cell> cells) {
  WindowBox* box = Find(w);
  if (box == nullptr) return;
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (Cell* c = CellAt(*box, column + static_cast<int>(i), row)) *c = cells[i];
}

void WriteText(std::string_view text) {
  if (WindowBox* box = Current()) WriteToBox(*box, text);
}

void WriteChar(char ch) {
  if (WindowBox* box = Current()) WriteCharToBox(*box, static_cast<std::uint8_t>(ch));
}

void WriteRepeated(char ch, int n) {
  WindowBox* box = Current();
  if (box == nullptr) return;
  for (int i = 0; i < n; ++i) WriteCharToBox(*box, static_cast<std::uint8_t>(ch));
}

void WriteNewline() { WriteText("\r\n"); }

// --- Keyboard, delay, random -------------------------------------------------

std::uint8_t ReadKey() {
  auto& s = State();
  Console& console = RequireConsole();
  Present();
  if (s.pendingScan) {
    const std::uint8_t code = *s.pendingScan;
    s.pendingScan.reset();
    return code;
  }
  const KeyPress key = console.ReadKey();
  ++s.keyReads;
  s.lastScan = key.scan;
  if (key.ch == 0) s.pendingScan = key.scan;
  return key.ch;
}

std::uint8_t LastScanCode() { return State().lastScan; }

std::uint32_t KeyReadCount() { return State().keyReads; }

void DiscardPendingKey() { State().pendingScan.reset(); }

KeyPress WaitForKey() {
  KeyPress key;
  key.ch = ReadKey();
  key.scan = LastScanCode();
  // ReadKey has just stored the scan code of an extended key; left there, it would come back as
  // the character of the next read.
  if (key.ch == 0) DiscardPendingKey();
  return key;
}

void DelayMs(unsigned milliseconds) {
  Console& console = RequireConsole();
  // Shows what has been drawn so far before the pause begins, so each step of an animation is
  // seen.
  Present();
  console.Pause(milliseconds);
}

// Does nothing without a console, leaving the random source as it is.
void Randomize() {
  if (auto* console = State().console) SeedRandom(console->NowMs());
}

}  // namespace cltutor
