// What the terminal tests know of the demonstration program: where it is,
// where it draws, and how to start it in a tmux pane.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "terminal/tmux_driver.h"

namespace cltutor::testing {

inline const std::string kDemo = CLTUTOR_BINARY_DIR "/cltutor-demo";

// The demo's window title and the line that reports every key.
inline const std::string kTitle = " Проверка экрана ";
// `glyph` is the key's character as the screen shows it (UTF-8).
inline std::string KeyReport(int count, const std::string& glyph, int ch, int scanCode) {
  char codes[32];
  std::snprintf(codes, sizeof codes, "char %03d scan %03d", ch, scanCode);
  return "Key " + std::to_string(count) + ": '" + glyph + "' " + codes;
}

// The 80x25 screen sits centred in the pane: its top-left cell.
struct Origin {
  int column, row;
};
inline Origin OriginIn(int width, int height) { return {(width - 80) / 2, (height - 25) / 2}; }

#define CLTUTOR_REQUIRE_TMUX()                                                    \
  do {                                                                            \
    if (!::cltutor::testing::TmuxAvailable())                                     \
      GTEST_SKIP() << "tmux is not installed: the terminal tests need it";        \
  } while (0)

// Starts the demo in a fresh pane and waits until its screen is up.
inline std::unique_ptr<TmuxPane> StartDemo(int width, int height, const std::string& term,
                                           const std::string& before = "") {
  auto pane = std::make_unique<TmuxPane>(width, height, before + "exec '" + kDemo + "'", term);
  EXPECT_TRUE(pane->Started()) << "tmux could not start a session";
  EXPECT_TRUE(pane->WaitForText(kTitle)) << "the demo did not draw its screen:\n" << pane->Capture();
  return pane;
}

}  // namespace cltutor::testing
