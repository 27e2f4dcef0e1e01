// The record behind one window of the screen services: its corners, its own
// cells (frame included), its colours, cursor and title, and the operations
// on one box that need no knowledge of the other windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "screen/screen_services.h"

namespace cltutor {

struct WindowBox {
  WindowSpec Layout;            // as opened, with the present corners
  std::vector<Cell> Cells;    // row by row, frame included
  std::uint8_t Fore = 7, Back = 0;
  int CursorColumn = 1, CursorRow = 1;  // 1-based inside; 0 and size + 1 are frame lines
  bool CursorShown = false;
  std::string Title;          // CP866; drawn cut to the inner width
  int TitlePlacement = 0;
  Window Shadow;
};

// Corners clipped to the screen (Right <= 79, Bottom <= 24) and then raised
// to the least size: 3x3 for a framed box, 1x1 otherwise.
void NormaliseCorners(WindowSpec& layout);
// True when the clipped corners hold the frame (or one cell, unframed).
bool CornersFit(const WindowSpec& layout, int left, int top, int right, int bottom);

// A new box for the normalised layout: frame drawn, inside blank in the text colours.
WindowBox MakeBox(const WindowSpec& layout);

int BoxWidth(const WindowBox& box);   // columns, frame included
int BoxHeight(const WindowBox& box);  // rows, frame included
int InsideWidth(const WindowBox& box);
int InsideHeight(const WindowBox& box);
std::uint8_t TextAttr(const WindowBox& box);

// The cell at a 1-based inside position (0 and size + 1 are the frame lines
// of a framed box); nullptr outside the box.
Cell* CellAt(WindowBox& box, int column, int row);
const Cell* CellAt(const WindowBox& box, int column, int row);

// The range the cursor may take: the inside, or the inside and the frame
// lines in a framed box that does not wrap.
int MinCursorColumn(const WindowBox& box);
int MaxCursorColumn(const WindowBox& box);
int MinCursorRow(const WindowBox& box);
int MaxCursorRow(const WindowBox& box);

// Moves the box to new (already checked) corners, keeping the inside from
// its top-left corner as far as it fits; frame and title are drawn anew.
void MoveBox(WindowBox& box, int left, int top, int right, int bottom);
void SetTitle(WindowBox& box, std::string_view title, int placement);

void ClearInside(WindowBox& box);
// One character at the cursor: carriage return, line feed and backspace
// act, every other byte (NUL included) is shown; wraps or drops after the
// last column, scrolls after the last row.
void WriteCharToBox(WindowBox& box, std::uint8_t ch);
// The text up to its first NUL, character by character.
void WriteToBox(WindowBox& box, std::string_view text);
void PutTextInBox(WindowBox& box, int column, int row, std::string_view text, int n);

}  // namespace cltutor
