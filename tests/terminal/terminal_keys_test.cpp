// Keys typed into the pane reach the program as PC character and scan code,
// whatever escape sequences the terminal type uses for them.
#include <algorithm>
#include <chrono>
#include <string_view>

#include <gtest/gtest.h>

#include "terminal/demo_fixture.h"

namespace cltutor::testing {
namespace {

struct KeyCase {
  const char* tmuxKey;  // tmux's name of the key, or the text typed
  const char* glyph;    // how the demo shows the character
  int ch, scanCode;
};

// A lone Esc must arrive at once, as itself; a character CP866 lacks (the
// euro sign) is not a key at all, so the report after it counts one on. The
// line editor's Ctrl keys arrive as their control characters.
constexpr KeyCase kKeys[] = {
    {"F1", " ", 0, 59},       {"Up", " ", 0, 72},     {"Down", " ", 0, 80},
    {"Left", " ", 0, 75},     {"Right", " ", 0, 77},  {"Home", " ", 0, 71},
    {"End", " ", 0, 79},      {"IC", " ", 0, 82},     {"DC", " ", 0, 83},
    {"BSpace", "◘", 8, 14},   {"Enter", "♪", 13, 28}, {"Escape", "←", 27, 1},
    {"€", nullptr, 0, 0},     {"a", "a", 97, 30},     {"ж", "ж", 166, 39},
    {"Я", "Я", 159, 44},      {"C-a", "☺", 1, 30},    {"Tab", "○", 9, 15},
    {"KPEnter", "♪", 13, 28}, {"C-e", "♣", 5, 18},    {"C-k", "♂", 11, 37},
    {"C-u", "§", 21, 22},     {"C-w", "↨", 23, 17},   {"Escape", "←", 27, 1},
};

class KeysOnTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(KeysOnTerminal, ArriveWithTheirPcScanCodes) {
  CLTUTOR_REQUIRE_TMUX();
  auto pane = StartDemo(100, 30, GetParam());
  using Clock = std::chrono::steady_clock;
  int count = 0;
  Clock::duration slowestOther{}, slowestEsc{};
  for (const KeyCase& key : kKeys) {
    auto sent = Clock::now();
    pane->SendKeys({key.tmuxKey});
    if (key.glyph == nullptr) continue;
    const std::string expected = KeyReport(++count, key.glyph, key.ch, key.scanCode);
    EXPECT_TRUE(pane->WaitForText(expected))
        << "key " << key.tmuxKey << ": expected \"" << expected << "\"\n" << pane->Capture();
    auto took = Clock::now() - sent;
    auto& slowest = std::string_view(key.tmuxKey) == "Escape" ? slowestEsc : slowestOther;
    slowest = std::max(slowest, took);
  }
  // Waiting for more of an escape sequence (curses waits a second by
  // default) would hold a lone Esc back far longer than any other key.
  using std::chrono::milliseconds;
  EXPECT_TRUE(slowestEsc < milliseconds(900) || slowestEsc < slowestOther + milliseconds(500))
      << "a lone Esc took " << std::chrono::duration_cast<milliseconds>(slowestEsc).count()
      << " ms, other keys at most "
      << std::chrono::duration_cast<milliseconds>(slowestOther).count() << " ms";
}

// Two Esc bytes that arrive in one read are two Esc keys, neither the
// start of a sequence that swallows the other.
TEST(EscOnTerminal, TwoInOneReadAreTwoKeys) {
  CLTUTOR_REQUIRE_TMUX();
  auto pane = StartDemo(100, 30, "xterm-256color");
  pane->SendKeys({"-H", "1b", "1b"});  // the two bytes in one write
  EXPECT_TRUE(pane->WaitForText(KeyReport(2, "←", 27, 1))) << pane->Capture();
  pane->SendKeys({"a"});
  EXPECT_TRUE(pane->WaitForText(KeyReport(3, "a", 97, 30))) << pane->Capture();
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysOnTerminal,
                         // vt100 says Backspace sends Ctrl-H; tmux sends 127.
                         ::testing::Values("xterm-256color", "tmux-256color", "vt100"),
                         [](const auto& test) { return TerminalTestName(test.param); });

}  // namespace
}  // namespace cltutor::testing
