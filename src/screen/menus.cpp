/*
 * Builds menu windows, paints the highlighted item and runs the key loop that moves it. OpenMenu
 * returns a Menu that HighlightItem and RunMenu then work on, until CloseMenu empties it. Items
 * are numbered from 0, while window cells count from 1. RunListLoop is RunMenu with hooks that
 * keep a pointer drawing in step with the selection. Hooks may select other windows, so the loops
 * select the right one again after them.
 */
#include "screen/menus.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "basics/fixed_text.h"
#include "screen/window_effects.h"

namespace cltutor {

namespace {

constexpr std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back) {
  return static_cast<std::uint8_t>(back * 16 + fore);
}

std::string_view ItemText(std::string_view items) { return TextOf(items); }

// Paints cells [column, column + count) of `row` in `attr`, characters kept.
void PaintCells(Window w, int column, int row, int count, std::uint8_t attr) {
  // A negative count would become a huge vector size in the cast below.
  if (count <= 0) return;
  std::vector<Cell> cells(static_cast<std::size_t>(count));
  ReadCells(w, column, row, cells);
  for (Cell& c : cells) c.attr = attr;
  WriteCells(w, column, row, cells);
}

}  // namespace

Menu OpenMenu(std::uint16_t x, std::uint16_t y, bool vertical, std::uint16_t count,
              std::uint16_t width, const MenuStyle& style, std::string_view items) {
  // Three side-by-side items of width 10 need 30 columns and 1 row; as a vertical menu they need
  // 10 columns and 3 rows.
  const int columns = vertical ? width : count * width;
  const int rows = vertical ? count : 1;
  const int frame = style.Framed ? 2 : 0;

  MenuStyle colours = style;
  if (MonochromeDisplay()) {
    colours.NormalFore = colour::White;
    colours.NormalBack = colour::Black;
    colours.HighFore = colour::Black;
    colours.HighBack = colour::LightGrey;
    colours.FrameFore = colour::Black;
    colours.FrameBack = colour::LightGrey;
  }

  WindowSpec layout;
  layout.Left = x;
  layout.Top = y;
  // Edges are inclusive: 30 columns framed at x = 5 end at 5 + 30 - 1 + 2 = 36. With no columns
  // and no frame the sum would be x - 1, so the maximum keeps the right edge from falling left of
  // x.
  layout.Right = static_cast<std::uint16_t>(std::max(x + columns - 1 + frame, int{x}));
  layout.Bottom = static_cast<std::uint16_t>(std::max(y + rows - 1 + frame, int{y}));
  layout.TextFore = colours.NormalFore;
  layout.TextBack = colours.NormalBack;
  layout.CursorShown = false;
  layout.Wraps = false;
  // The window stays hidden while its items are written and appears complete at RaiseWindow below.
  layout.StartsHidden = true;
  layout.Framed = style.Framed;
  layout.FrameChars = style.FrameChars;
  layout.FrameFore = colours.FrameFore;
  layout.FrameBack = colours.FrameBack;

  Menu menu;
  menu.MenuWindow = style.Shadowed ? OpenShadowed(layout, 0) : OpenWindow(layout);
  menu.Vertical = vertical;
  menu.NormalAttr = Attribute(colours.NormalFore, colours.NormalBack);
  menu.HighAttr = Attribute(colours.HighFore, colours.HighBack);
  menu.ItemCount = count;
  menu.ItemWidth = width;

  const std::string_view text = ItemText(items);
  if (vertical) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t start = i * width;
      // substr throws when the start lies past the end, so items missing from a short text become
      // empty and are written as blanks.
      const std::string_view item = start < text.size() ? text.substr(start, width) : "";
      PutText(1, static_cast<int>(i) + 1, item, width);
    }
  } else {
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), std::size_t{count} * width));
    PutText(1, 1, text, n);
  }
  RaiseWindow(menu.MenuWindow);
  return menu;
}

// Does nothing for a closed menu or an index out of range, which also covers a menu without items.
void HighlightItem(const Menu& menu, std::uint16_t index, bool on) {
  if (!menu.MenuWindow || index >= menu.ItemCount) return;
  const std::uint8_t attr = on ? menu.HighAttr : menu.NormalAttr;
  const Window w = menu.MenuWindow;
  int column = 1;
  int row = 1;
  if (menu.Vertical) {
    row = index + 1;
    PaintCells(w, 1, row, InnerWidth(w), attr);
  } else {
    column = index * menu.ItemWidth + 1;
    // Item 2 of width 10 covers columns 21 to 30; the end is clipped to the window, and an item
    // wholly outside it is skipped.
    const int fieldEnd = std::min(column + menu.ItemWidth - 1, InnerWidth(w));
    if (column <= fieldEnd) {
      std::vector<Cell> field(static_cast<std::size_t>(fieldEnd - column + 1));
      ReadCells(w, column, 1, field);
      // Only the cells before the first blank change colour, so an item of two words has just its
      // first word highlighted.
      const auto blank = std::find_if(field.begin(), field.end(),
                                      [](const Cell& c) { return c.ch == ' '; });
      for (auto it = field.begin(); it != blank; ++it) it->attr = attr;
      WriteCells(w, column, 1, field);
    }
  }
  // MoveCursor acts on the current window, so the menu is selected for the move and the caller's
  // window restored afterwards.
  const Window current = CurrentWindow();
  SelectWindow(w);
  MoveCursor(column, row);
  SelectWindow(current);
}

std::uint8_t RunMenu(std::uint16_t& selection, const Menu& menu, const ExitKeys& exitKeys,
                     const MenuHooks& hooks) {
  const std::uint16_t count = menu.ItemCount;
  // A selection past the end becomes the last item. With no items it is left alone, and the move
  // keys are then treated like other keys.
  if (count > 0 && selection >= count) selection = static_cast<std::uint16_t>(count - 1);
  const std::uint8_t nextKey = menu.Vertical ? scan::Down : scan::Right;
  const std::uint8_t previousKey = menu.Vertical ? scan::Up : scan::Left;

  auto moved = [&] {
    if (hooks.afterMove) {
      hooks.afterMove(selection);
      SelectWindow(menu.MenuWindow);
    }
  };

  HighlightItem(menu, selection, true);
  RaiseWindow(menu.MenuWindow);
  moved();
  for (;;) {
    const std::uint8_t code = WaitForKey().scan;
    // Moves are tested before exit keys, so a move key listed in exitKeys does not end a menu that
    // has items.
    if (count > 0 && (code == nextKey || code == previousKey)) {
      HighlightItem(menu, selection, false);
      if (code == nextKey)
        selection = selection + 1 >= count ? 0 : static_cast<std::uint16_t>(selection + 1);
      else
        selection = selection == 0 ? static_cast<std::uint16_t>(count - 1)
                                   : static_cast<std::uint16_t>(selection - 1);
      // The selection is already updated here, wrapping as needed: with 3 items, next from 2 gives
      // 0 and previous from 0 gives 2. The hook therefore sees the new item.
      HighlightItem(menu, selection, true);
      moved();
    } else if (exitKeys.Contains(code)) {
      return code;
    } else if (hooks.extraKey) {
      hooks.extraKey(code, selection);
    }
  }
}

std::uint8_t RunListLoop(std::uint16_t& selection, const Menu& menu, const ExitKeys& exitKeys,
                         const ListLoopHooks& hooks) {
  // Empty until the first pointer is drawn, so the call before the first key erases nothing. A
  // later move from item 0 to 1 calls pointer(0, false), then pointer(1, true).
  std::optional<std::uint16_t> drawnFor;
  MenuHooks loop;
  loop.afterMove = [&](std::uint16_t item) {
    if (!hooks.pointer) return;
    if (drawnFor) hooks.pointer(*drawnFor, false);
    hooks.pointer(item, true);
    drawnFor = item;
  };
  loop.extraKey = [&](std::uint8_t code, std::uint16_t) {
    if (code != scan::F1 || !hooks.f1) return;
    const Window current = CurrentWindow();
    hooks.f1();
    SelectWindow(current);
  };
  return RunMenu(selection, menu, exitKeys, loop);
}

void CloseMenu(Menu& menu) {
  CloseShadowed(menu.MenuWindow);
  // Resetting the menu drops its window, so a later HighlightItem on it returns at once.
  menu = Menu{};
}

}  // namespace cltutor
