/*
 * Keeps the contents of one window as a grid of character and attribute cells and carries out
 * writing, scrolling, titles and resizing on it. Nothing here draws on the screen; the functions
 * change only the box they are given. Callers use positions counted from 1 inside the frame, which
 * CellAt turns into 0-based grid positions for BoxCell. Characters pass through WriteCharToBox,
 * which moves the cursor and scrolls as needed. The grid's size follows from the layout's corners,
 * so corners and cells must change together, as they do in MakeBox and MoveBox.
 */
#include "screen/window_box.h"

#include <algorithm>

#include "basics/fixed_text.h"

namespace cltutor {

namespace {

// Background in the high four bits, foreground in the low four: fore 14 on back 1 gives 0x1E.
std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back) {
  return static_cast<std::uint8_t>((back & 0x0F) << 4 | (fore & 0x0F));
}

std::uint8_t FrameAttr(const WindowBox& box) {
  return Attribute(box.Layout.FrameFore, box.Layout.FrameBack);
}

// Cell of a 0-based box position; nullptr outside.
Cell* BoxCell(WindowBox& box, int x, int y) {
  if (x < 0 || y < 0 || x >= BoxWidth(box) || y >= BoxHeight(box)) return nullptr;
  return &box.Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(BoxWidth(box)) +
                    static_cast<std::size_t>(x)];
}

// In a framed box inside column 1 is grid column 1, as the frame takes column 0; without a frame
// it is grid column 0.
int FrameOffset(const WindowBox& box) { return box.Layout.Framed ? 0 : 1; }

void DrawFrame(WindowBox& box) {
  if (!box.Layout.Framed) return;
  // The eight characters run in reading order: top left, top, top right, left, right, bottom left,
  // bottom, bottom right.
  const auto& f = box.Layout.FrameChars;
  const std::uint8_t attr = FrameAttr(box);
  const int w = BoxWidth(box), h = BoxHeight(box);
  auto put = [&](int x, int y, char ch) {
    if (Cell* c = BoxCell(box, x, y)) *c = {static_cast<std::uint8_t>(ch), attr};
  };
  for (int x = 1; x < w - 1; ++x) {
    put(x, 0, f[1]);
    put(x, h - 1, f[6]);
  }
  for (int y = 1; y < h - 1; ++y) {
    put(0, y, f[3]);
    put(w - 1, y, f[4]);
  }
  put(0, 0, f[0]);
  put(w - 1, 0, f[2]);
  put(0, h - 1, f[5]);
  put(w - 1, h - 1, f[7]);
}

// The frame line of a title placement and its first inner column.
bool TitlePlace(const WindowBox& box, int placement, int length, int& column, int& row) {
  if (placement < 1 || placement > 6) return false;
  const int width = InsideWidth(box);
  row = placement <= 3 ? 0 : InsideHeight(box) + 1;
  switch ((placement - 1) % 3) {
    case 0: column = 1; break;
    case 1: column = (width - length) / 2 + 1; break;
    default: column = width + 1 - length; break;
  }
  return true;
}

int TitleLength(const WindowBox& box) {
  return std::min(static_cast<int>(box.Title.size()), InsideWidth(box));
}

void DrawTitle(WindowBox& box) {
  if (!box.Layout.Framed || box.Title.empty()) return;
  const int length = TitleLength(box);
  int column = 0, row = 0;
  if (!TitlePlace(box, box.TitlePlacement, length, column, row)) return;
  const std::uint8_t attr = FrameAttr(box);
  for (int i = 0; i < length; ++i)
    if (Cell* c = CellAt(box, column + i, row))
      *c = {static_cast<std::uint8_t>(box.Title[static_cast<std::size_t>(i)]), attr};
}

// Rows are copied from the top down, so each one is read before it is overwritten. The freed last
// row takes the present text colours, not those of the row above; in a box one row high only this
// blanking happens.
void Scroll(WindowBox& box) {
  const int w = InsideWidth(box), h = InsideHeight(box);
  for (int row = 1; row < h; ++row)
    for (int col = 1; col <= w; ++col) *CellAt(box, col, row) = *CellAt(box, col, row + 1);
  for (int col = 1; col <= w; ++col) *CellAt(box, col, h) = {' ', TextAttr(box)};
}

// The column stays as it is; starting a new line at the left needs a carriage return too. On the
// last row, or on the frame line below it, the text scrolls and the cursor ends on the last row.
void LineFeed(WindowBox& box) {
  const int h = InsideHeight(box);
  if (box.CursorRow < h)
    ++box.CursorRow;
  else {
    Scroll(box);
    box.CursorRow = h;
  }
}

void Backspace(WindowBox& box) {
  if (box.CursorColumn <= 1) return;
  // After a full row the cursor stands one past the end. In a wrapping box with 10 inside columns
  // it goes from 11 to 10 and blanks the last character. It does not go back to the row above.
  box.CursorColumn = std::min(box.CursorColumn, MaxCursorColumn(box) + 1) - 1;
  if (Cell* c = CellAt(box, box.CursorColumn, box.CursorRow)) *c = {' ', TextAttr(box)};
}

// A framed box keeps its frame whole: the cursor may stand on the right frame
// line, but a character past the last inside column is dropped there.
int LastWritableColumn(const WindowBox& box) {
  return box.Layout.Framed ? InsideWidth(box) : MaxCursorColumn(box);
}

// Wrapping waits for the next character: with 10 columns the tenth leaves the cursor at 11, and
// only the eleventh moves to the next row. Filling the last row exactly therefore does not scroll
// it.
void Printable(WindowBox& box, std::uint8_t ch) {
  if (box.CursorColumn > LastWritableColumn(box)) {
    if (!box.Layout.Wraps) {
      // The cursor still advances over dropped characters, but stops one past its greatest column.
      box.CursorColumn = std::min(box.CursorColumn + 1, MaxCursorColumn(box) + 1);
      return;  // dropped
    }
    box.CursorColumn = 1;
    LineFeed(box);
  }
  if (box.CursorColumn >= MinCursorColumn(box) && box.CursorRow >= MinCursorRow(box) &&
      box.CursorRow <= MaxCursorRow(box))
    if (Cell* c = CellAt(box, box.CursorColumn, box.CursorRow)) *c = {ch, TextAttr(box)};
  ++box.CursorColumn;
}

}  // namespace

void NormaliseCorners(WindowSpec& layout) {
  // A box starting off the screen is kept at its edge, so that no corner
  // overflows when raised.
  layout.Left = std::min<std::uint16_t>(layout.Left, kScreenColumns - 1);
  layout.Top = std::min<std::uint16_t>(layout.Top, kScreenRows - 1);
  layout.Right = std::min<std::uint16_t>(layout.Right, kScreenColumns - 1);
  layout.Bottom = std::min<std::uint16_t>(layout.Bottom, kScreenRows - 1);
  // Corners are inclusive, so a difference of 2 makes three cells: two frame lines and one inside.
  // Raising comes after clipping and may pass the screen edge: a framed box with Left 79 ends with
  // Right 81.
  const int least = layout.Framed ? 2 : 0;
  layout.Right = static_cast<std::uint16_t>(std::max<int>(layout.Right, layout.Left + least));
  layout.Bottom = static_cast<std::uint16_t>(std::max<int>(layout.Bottom, layout.Top + least));
}

// Unlike NormaliseCorners this refuses a box that is too small instead of raising it. It takes
// signed values, so negative corners are caught here, before MoveBox narrows them to unsigned
// ones.
bool CornersFit(const WindowSpec& layout, int left, int top, int right, int bottom) {
  right = std::min(right, kScreenColumns - 1);
  bottom = std::min(bottom, kScreenRows - 1);
  const int least = layout.Framed ? 2 : 0;
  return left >= 0 && top >= 0 && right >= left + least && bottom >= top + least;
}

WindowBox MakeBox(const WindowSpec& layout) {
  WindowBox box;
  box.Layout = layout;
  // The colours must be set before the cells are filled, because TextAttr reads them from the box.
  box.Fore = layout.TextFore & 0x0F;
  box.Back = layout.TextBack & 0x0F;
  box.CursorShown = layout.CursorShown;
  box.Cells.assign(static_cast<std::size_t>(BoxWidth(box)) * static_cast<std::size_t>(BoxHeight(box)),
                   Cell{' ', TextAttr(box)});
  DrawFrame(box);
  return box;
}

int BoxWidth(const WindowBox& box) { return box.Layout.Right - box.Layout.Left + 1; }
int BoxHeight(const WindowBox& box) { return box.Layout.Bottom - box.Layout.Top + 1; }
int InsideWidth(const WindowBox& box) { return BoxWidth(box) - (box.Layout.Framed ? 2 : 0); }
int InsideHeight(const WindowBox& box) { return BoxHeight(box) - (box.Layout.Framed ? 2 : 0); }
std::uint8_t TextAttr(const WindowBox& box) { return Attribute(box.Fore, box.Back); }

Cell* CellAt(WindowBox& box, int column, int row) {
  return BoxCell(box, column - FrameOffset(box), row - FrameOffset(box));
}

const Cell* CellAt(const WindowBox& box, int column, int row) {
  // Casting const away is sound here because the other overload only looks the cell up, and the
  // result is const again.
  return CellAt(const_cast<WindowBox&>(box), column, row);
}

namespace {
// With 10 inside columns the cursor range is 0 to 11 when this is true and 1 to 10 otherwise; rows
// follow the same rule.
bool ReachesFrame(const WindowBox& box) { return box.Layout.Framed && !box.Layout.Wraps; }
}  // namespace

int MinCursorColumn(const WindowBox& box) { return ReachesFrame(box) ? 0 : 1; }
int MaxCursorColumn(const WindowBox& box) { return InsideWidth(box) + (ReachesFrame(box) ? 1 : 0); }
int MinCursorRow(const WindowBox& box) { return ReachesFrame(box) ? 0 : 1; }
int MaxCursorRow(const WindowBox& box) { return InsideHeight(box) + (ReachesFrame(box) ? 1 : 0); }

namespace {

void ClampCursor(WindowBox& box) {
  // One column past the last stays allowed: it is where output continues.
  box.CursorColumn = std::clamp(box.CursorColumn, MinCursorColumn(box), MaxCursorColumn(box) + 1);
  box.CursorRow = std::clamp(box.CursorRow, MinCursorRow(box), MaxCursorRow(box));
}

}  // namespace

void MoveBox(WindowBox& box, int left, int top, int right, int bottom) {
  // The new box is built beside the old one, whose cells are still needed as the source. If
  // allocating the new cells throws, the old box is unchanged.
  WindowBox moved = box;
  moved.Layout.Left = static_cast<std::uint16_t>(left);
  moved.Layout.Top = static_cast<std::uint16_t>(top);
  moved.Layout.Right = static_cast<std::uint16_t>(right);
  moved.Layout.Bottom = static_cast<std::uint16_t>(bottom);
  NormaliseCorners(moved.Layout);
  moved.Cells.assign(
      static_cast<std::size_t>(BoxWidth(moved)) * static_cast<std::size_t>(BoxHeight(moved)),
      Cell{' ', TextAttr(moved)});
  const int w = std::min(InsideWidth(box), InsideWidth(moved));
  const int h = std::min(InsideHeight(box), InsideHeight(moved));
  // Row by row: the inside of a row is contiguous in both boxes.
  for (int row = 1; row <= h && w > 0; ++row)
    std::copy_n(CellAt(box, 1, row), w, CellAt(moved, 1, row));
  // The title lies on a frame line, so it has to be drawn after the frame.
  DrawFrame(moved);
  DrawTitle(moved);
  ClampCursor(moved);
  box = std::move(moved);
}

void SetTitle(WindowBox& box, std::string_view title, int placement) {
  if (!box.Layout.Framed) return;
  // Put the frame back where the old title was.
  int column = 0, row = 0;
  // The old title's length and placement must be read before they are replaced below, or the wrong
  // stretch of frame would be mended. With placement 0 there is nothing to mend.
  const int oldLength = TitleLength(box);
  if (TitlePlace(box, box.TitlePlacement, oldLength, column, row)) {
    const auto& f = box.Layout.FrameChars;
    const char line = row == 0 ? f[1] : f[6];
    for (int i = 0; i < oldLength; ++i)
      if (Cell* c = CellAt(box, column + i, row)) *c = {static_cast<std::uint8_t>(line), FrameAttr(box)};
  }
  title = TextOf(title);
  box.Title.assign(title);
  // A placement outside 1 to 6 removes the title: it is stored as 0 and the text is cleared.
  box.TitlePlacement = placement >= 1 && placement <= 6 ? placement : 0;
  if (box.TitlePlacement == 0) box.Title.clear();
  DrawTitle(box);
}

void ClearInside(WindowBox& box) {
  for (int row = 1; row <= InsideHeight(box); ++row)
    for (int col = 1; col <= InsideWidth(box); ++col) *CellAt(box, col, row) = {' ', TextAttr(box)};
  box.CursorColumn = 1;
  box.CursorRow = 1;
}

void WriteCharToBox(WindowBox& box, std::uint8_t ch) {
  switch (ch) {
    case '\r': box.CursorColumn = 1; break;
    case '\n': LineFeed(box); break;
    case '\b': Backspace(box); break;
    default: Printable(box, ch); break;
  }
}

void WriteToBox(WindowBox& box, std::string_view text) {
  for (char c : text) {
    if (c == '\0') return;
    WriteCharToBox(box, static_cast<std::uint8_t>(c));
  }
}

// Fills up to n cells on one row without moving the cursor, wrapping or scrolling; a shorter text
// is padded with blanks.
void PutTextInBox(WindowBox& box, int column, int row, std::string_view text, int n) {
  if (row < MinCursorRow(box) || row > MaxCursorRow(box)) return;
  const std::size_t end = TextOf(text).size();
  for (int i = 0; i < n; ++i) {
    const int col = column + i;
    // A skipped column still uses up its character, so the text is cut and not shifted: in an
    // unframed box, "ABCDE" at column -1 shows C in column 1. This check and the row check also
    // ensure that CellAt returns a cell below.
    if (col < MinCursorColumn(box) || col > LastWritableColumn(box)) continue;
    const auto k = static_cast<std::size_t>(i);
    const auto ch = k < end ? static_cast<std::uint8_t>(text[k]) : std::uint8_t{' '};
    *CellAt(box, col, row) = {ch, TextAttr(box)};
  }
}

}  // namespace cltutor
