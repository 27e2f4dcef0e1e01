// Text screen services: an 80x25 screen of CP866 cells holding overlapping
// windows, the keyboard, a millisecond delay and the seeding of the random source.
//
// Every window keeps its own cells (frame included), so output to a hidden or
// covered window is kept and shows when the window is shown. The visible
// screen is composed from the window stack and handed to the console lazily:
// before every key read, every pause, and at StopScreen.
//
// Corners in a WindowSpec are absolute, 0-based, inclusive, frame included.
// Cursor positions inside a window are 1-based, counted inside the frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "basics/random_source.h"
#include "screen/colours.h"
#include "screen/console.h"

namespace cltutor {

struct WindowSpec {
  std::uint16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::uint8_t TextFore = colour::LightGrey, TextBack = colour::Black;
  bool CursorShown = false;
  bool Wraps = false;
  bool StartsHidden = false;
  bool Framed = false;
  // top-left, top, top-right, left, right, bottom-left, bottom, bottom-right, NUL (CP866)
  std::array<char, 9> FrameChars{};
  std::uint8_t FrameFore = colour::LightGrey, FrameBack = colour::Black;
};

// Frame sets in use, as CP866 bytes.
inline constexpr std::array<char, 9> kDoubleFrame = {
    '\xC9', '\xCD', '\xBB', '\xBA', '\xBA', '\xC8', '\xCD', '\xBC', '\0'};  // ╔═╗║║╚═╝
inline constexpr std::array<char, 9> kSingleFrame = {
    '\xDA', '\xC4', '\xBF', '\xB3', '\xB3', '\xC0', '\xC4', '\xD9', '\0'};  // ┌─┐││└─┘

// A handle to an open window; empty (id 0) when closed or never opened.
struct Window {
  std::uint16_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Window, Window) = default;
};

// --- Start and stop -------------------------------------------------------
// Makes a fresh screen on the console: every window of an earlier screen is
// gone, a frameless whole-screen window (0,0 - 79,24, light grey on black,
// no wrapping) is current, no key is pending.
void StartScreen(Console& console);
// Presents the screen a last time and lets go of the console.
void StopScreen();
// The whole-screen window that is current at start.
Window ScreenWindow();
// The composed screen and cursor as they would be presented now.
const ScreenImage& ComposedScreen();
CursorState ComposedCursor();
// True when the console shows no colours.
bool MonochromeDisplay();

// --- Windows ----------------------------------------------------------------
// Clips Right to 79 and Bottom to 24; raises Right, Bottom to at least
// Left + 2, Top + 2 when framed (else Left, Top); blank inside in the text
// colours; shown on top and selected, or only selected when StartsHidden.
Window OpenWindow(const WindowSpec& layout);
void SelectWindow(Window w);  // output goes to w; nothing redrawn
Window CurrentWindow();
// Shows w above all and selects it; the shadow of w, if any, is shown
// directly beneath it.
void RaiseWindow(Window w);
// Shows w directly beneath `above` (on top when `above` is not shown).
void ShowBeneath(Window w, Window above);
void HideWindow(Window w);    // off the screen; its cells are kept
// Off the screen, released, handle emptied. When w was current, the topmost
// shown window becomes current. The whole-screen window is never released.
void CloseWindow(Window& w);
bool WindowShown(Window w);
// Moves w to new corners (Right and Bottom clipped as in OpenWindow); content
// stays as far as it fits, frame and title are drawn anew; a shown w comes to
// the top (a hidden one stays hidden; w is not selected). No change at all when
// the box is too small for the frame (3x3) or empty. Returns false when refused.
bool ResizeWindow(Window w, std::uint16_t left, std::uint16_t top, std::uint16_t right,
                  std::uint16_t bottom);
// placement: 0 none, 1 to 3 top left/centre/right, 4 to 6 bottom left/centre/right.
void SetWindowTitle(Window w, std::string_view title, int placement);
WindowSpec GetWindowSpec(Window w);  // the layout with the present corners
int InnerWidth(Window w);   // columns inside the frame
int InnerHeight(Window w);  // rows inside the frame

// Every open window, shown or hidden, the whole-screen one included (for
// checks that look at all of them).
std::vector<Window> OpenWindows();
// The title SetWindowTitle gave w (CP866, uncut); empty when it has none.
std::string_view WindowTitle(Window w);
// A window may carry one shadow window, linked to it (see window effects).
void LinkShadow(Window w, Window shadow);
Window ShadowOf(Window w);

// --- Output to the current window ------------------------------------------
void ClearWindow();  // blank inside in the current colours, cursor 1,1
// Clamped to the inside; 0 becomes 1. In a framed window that does not wrap,
// 0 and size + 1 reach the frame lines, and output there lands on the frame.
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetTextColour(std::uint8_t colour);
void SetTextBackground(std::uint8_t colour);
std::uint8_t TextAttribute();  // background * 16 + foreground in force
void ShowCursor();
void HideCursor();
// n characters of text (blanks past its end or first NUL) at column, row, in
// the current colours, as they are (no control characters act); cells beyond
// the cursor's reach are left out; cursor unmoved.
void PutText(int column, int row, std::string_view text, int n);
// Character-and-attribute pairs of one row of w, from column x (1-based,
// inside; the frame lines are 0 and size + 1). Cells outside w read as
// Cell{} and are not written.
void ReadCells(Window w, int column, int row, std::span<Cell> cells);
void WriteCells(Window w, int column, int row, std::span<const Cell> cells);
// At the cursor, up to the first NUL or the end: carriage return goes to
// column 1, line feed to the next row (scrolling at the last), backspace back
// one column and blanks it; after the last column output wraps to the next
// row when the window wraps, else it is dropped. The cursor may then stand
// one column past the last; a wrap happens only when more output follows.
void WriteText(std::string_view text);
void WriteChar(char ch);
void WriteRepeated(char ch, int n);
void WriteNewline();

// --- Keyboard, delay, random -------------------------------------------------
// The one read of a key press that the program's waits, menus, line editor
// and questions use: waits for one key and returns its character (0 for an
// extended key) and its scan code; no second code is left pending.
KeyPress WaitForKey();
// The PC view of the same keyboard: a key's character, or 0 for an extended
// key, whose scan code the next ReadKey returns as its character.
std::uint8_t ReadKey();
// The PC scan code of the last key read.
std::uint8_t LastScanCode();
// How many keys have been taken from the console so far (a key whose second
// code is read later counts once): tells whether a key was read in between.
std::uint32_t KeyReadCount();
// Drops the pending second code of an extended key, if any.
void DiscardPendingKey();
void DelayMs(unsigned milliseconds);
// Seeds the random source of basics/random_source.h from the console's clock.
void Randomize();

}  // namespace cltutor
