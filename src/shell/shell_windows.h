// The windows of the introduction and the shell's menus.
#pragma once

#include "screen/colours.h"
#include "screen/screen_services.h"
#include "topics/kit/window_plan.h"

namespace cltutor::shell_screen {

// The frame and key line white on blue; the panels on light grey.
inline constexpr WindowLook kBlueLook = {.frameChars = kDoubleFrame};
inline constexpr WindowLook kPanelLook = {.fore = colour::LightGreen, .back = colour::LightGrey,
                                          .frameFore = colour::Black, .frameChars = kDoubleFrame};

inline constexpr WindowSpec kIntroFrame = Box({3, 1, 75, 23}, kBlueLook);
// One row inside; the frame makes it 9,22 - 70,24 on the screen.
inline constexpr WindowSpec kKeyLine = Box({9, 22, 70, 22}, {});
inline constexpr WindowSpec kIntroPanel = Box({12, 7, 66, 17}, kPanelLook);
inline constexpr WindowSpec kLanguagePanel = Box({33, 11, 47, 14}, kPanelLook);
inline constexpr WindowSpec kNamePanel =
    Box({12, 11, 24, 13}, {.fore = colour::White, .back = colour::LightGrey,
                           .frameFore = colour::White, .frameChars = kDoubleFrame});
inline constexpr WindowSpec kExplainPanel =
    Box({7, 17, 71, 21}, {.fore = colour::LightCyan, .back = colour::LightGrey,
                          .frameFore = colour::Black, .frameChars = kDoubleFrame});

}  // namespace cltutor::shell_screen

namespace cltutor {

// The two windows the introduction opens and the topic choice closes.
struct ShellScreen {
  Window introFrame;
  Window keyLine;
};

}  // namespace cltutor
