// Selection menus: a window whose rows (vertical) or fields of one row (side
// by side) are the items, one item highlighted, moved with the cursor keys
// and accepted with an exit key.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "screen/screen_services.h"

namespace cltutor {

struct MenuStyle {
  std::uint8_t NormalFore = colour::White, NormalBack = colour::LightGrey;
  std::uint8_t HighFore = colour::LightCyan, HighBack = colour::LightGrey;
  bool Shadowed = false;  // a black drop shadow
  bool Framed = false;
  std::array<char, 9> FrameChars{};
  std::uint8_t FrameFore = colour::Black, FrameBack = colour::LightGrey;
};

// White on light grey, light cyan highlight, double frame black on light grey.
inline constexpr MenuStyle kFramedMenuStyle = {
    .NormalFore = colour::White, .NormalBack = colour::LightGrey, .HighFore = colour::LightCyan, .HighBack = colour::LightGrey,
    .Shadowed = false, .Framed = true, .FrameChars = kDoubleFrame,
    .FrameFore = colour::Black, .FrameBack = colour::LightGrey};
// As the framed menu, without a frame.
inline constexpr MenuStyle kPlainMenuStyle = {
    .NormalFore = colour::White, .NormalBack = colour::LightGrey, .HighFore = colour::LightCyan, .HighBack = colour::LightGrey,
    .Shadowed = false, .Framed = false, .FrameChars = {},
    .FrameFore = colour::Black, .FrameBack = colour::LightGrey};
// The mode line of the topic screens: white on light grey, red highlight.
inline constexpr MenuStyle kModeLineStyle = {
    .NormalFore = colour::White, .NormalBack = colour::LightGrey, .HighFore = colour::Red, .HighBack = colour::LightGrey,
    .Shadowed = false, .Framed = false, .FrameChars = {},
    .FrameFore = colour::Black, .FrameBack = colour::LightGrey};

// An open menu; empty (no window) once closed.
struct Menu {
  Window MenuWindow;
  bool Vertical = false;
  std::uint8_t NormalAttr = 0, HighAttr = 0;  // background * 16 + foreground
  std::uint16_t ItemCount = 0, ItemWidth = 0;
};

// A set of scan codes that end a menu.
struct ExitKeys {
  std::array<std::uint64_t, 4> Bits{};
  constexpr ExitKeys() = default;
  constexpr ExitKeys(std::initializer_list<std::uint8_t> codes) {
    for (std::uint8_t c : codes) Bits[c / 64] |= std::uint64_t{1} << (c % 64);
  }
  constexpr bool Contains(std::uint8_t code) const {
    return (Bits[code / 64] >> (code % 64)) & 1U;
  }
};

// Every menu of the program ends with Esc or Enter.
inline constexpr ExitKeys kEscEnter = {scan::Esc, scan::Enter};

// What a menu loop adds to the plain one.
struct MenuHooks {
  // Called with the selection once before the first key and after every move;
  // the menu window is selected again afterwards.
  std::function<void(std::uint16_t selection)> afterMove;
  // Offered every scan code that is neither a move nor an exit key (F1 of
  // the exercise lists, say); the loop then goes on reading keys. Whatever
  // the handler returns is ignored.
  std::function<void(std::uint8_t scanCode, std::uint16_t selection)> extraKey;
};

// Builds and shows the menu window with its top-left corner at column x,
// row y (framed styles put the items one column and one row further in);
// `items` holds `count` fields of `width` characters, up to a NUL or its end.
// The menu window is then current; no item is highlighted yet. On a
// monochrome display the colours are white on black, highlight and frame
// black on light grey, whatever the style says.
Menu OpenMenu(std::uint16_t x, std::uint16_t y, bool vertical, std::uint16_t count,
              std::uint16_t width, const MenuStyle& style, std::string_view items);

// Paints item `index` in the highlight (on) or normal attribute: a vertical
// menu's whole row, a side-by-side item up to its first blank. Puts the
// cursor at the item's first cell; characters are unchanged.
void HighlightItem(const Menu& menu, std::uint16_t index, bool on);

// Moves the highlight with Down/Up (vertical) or Right/Left (side by side),
// wrapping at both ends, until a key of `exitKeys` is read; returns its scan
// code. `selection` gives the first highlighted item and receives the last.
std::uint8_t RunMenu(std::uint16_t& selection, const Menu& menu, const ExitKeys& exitKeys,
                     const MenuHooks& hooks = {});

// What the loop of an exercise list adds to the plain one.
struct ListLoopHooks {
  // Draws (shown true) or erases the pointer that joins an item to whatever
  // the list offers it for; output goes wherever the hook selects.
  std::function<void(std::uint16_t item, bool shown)> pointer;
  // Runs on F1 when it is not an exit key; the window current before it is
  // selected again afterwards.
  std::function<void()> f1;
};

// RunMenu for an exercise list: the pointer is drawn for the first
// highlighted item and, at every move, erased for the old item and drawn for
// the new one. It stays drawn for the item selected at the exit.
std::uint8_t RunListLoop(std::uint16_t& selection, const Menu& menu, const ExitKeys& exitKeys,
                         const ListLoopHooks& hooks);

// Closes the menu window with its shadow, if any, and empties the menu.
void CloseMenu(Menu& menu);

}  // namespace cltutor
