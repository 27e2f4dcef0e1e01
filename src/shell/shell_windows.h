// The windows of the introduction and the shell's menus.
#pragma once

#include "screen/screen_services.h"

namespace cltutor::shell_screen {

inline constexpr WindowSpec kIntroFrame = {
    .Left = 3, .Top = 1, .Right = 75, .Bottom = 23, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 15, .FrameBack = 1};
// One row inside; the frame makes it 9,22 - 70,24 on the screen.
inline constexpr WindowSpec kKeyLine = {
    .Left = 9, .Top = 22, .Right = 70, .Bottom = 22, .TextFore = 15, .TextBack = 1,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kSingleFrame, .FrameFore = 15, .FrameBack = 1};
inline constexpr WindowSpec kIntroPanel = {
    .Left = 12, .Top = 7, .Right = 66, .Bottom = 17, .TextFore = 10, .TextBack = 7,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 0, .FrameBack = 7};
inline constexpr WindowSpec kLanguagePanel = [] {
  WindowSpec layout = kIntroPanel;
  layout.Left = 33, layout.Top = 11, layout.Right = 47, layout.Bottom = 14;
  return layout;
}();
inline constexpr WindowSpec kNamePanel = {
    .Left = 12, .Top = 11, .Right = 24, .Bottom = 13, .TextFore = 15, .TextBack = 7,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 15, .FrameBack = 7};
inline constexpr WindowSpec kExplainPanel = {
    .Left = 7, .Top = 17, .Right = 71, .Bottom = 21, .TextFore = 11, .TextBack = 7,
    .CursorShown = false, .Wraps = false, .StartsHidden = false, .Framed = true,
    .FrameChars = kDoubleFrame, .FrameFore = 0, .FrameBack = 7};

inline constexpr std::uint8_t kBlue = 1, kRed = 4, kLightGreen = 10, kLightCyan = 11;

}  // namespace cltutor::shell_screen

namespace cltutor {

// The two windows the introduction opens and the topic choice closes.
struct ShellScreen {
  Window introFrame;
  Window keyLine;
};

}  // namespace cltutor
