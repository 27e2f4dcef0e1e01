// The terminal types tried for a TERM without a description.
#include "screen/terminal_type.h"

#include <gtest/gtest.h>

namespace cltutor {
namespace {

struct TypeCase {
  // The vectors are compared element by element, so a missing, extra or reordered type fails the
  // case.
  const char* term;
  std::vector<std::string> candidates;
};

class TerminalTypeFallback : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TerminalTypeFallback, TriesTheTypeThenTheBaseTypesOfItsFamily) {
  EXPECT_EQ(TerminalTypeCandidates(GetParam().term), GetParam().candidates);
}

// A type that is already one of its family's bases is listed once: "xterm-16color" gives three
// entries, "xterm-256color" two and "xterm" only itself.
INSTANTIATE_TEST_SUITE_P(
    Types, TerminalTypeFallback,
    ::testing::Values(TypeCase{"xterm-16color", {"xterm-16color", "xterm-256color", "xterm"}},
                      TypeCase{"xterm-256color", {"xterm-256color", "xterm"}},
                      TypeCase{"screen.xterm-256color", {"screen.xterm-256color", "screen"}},
                      TypeCase{"rxvt-unicode-256color", {"rxvt-unicode-256color", "rxvt-256color", "rxvt"}},
                      TypeCase{"xterm", {"xterm"}},
                      TypeCase{"-odd", {"-odd"}}));

}  // namespace
}  // namespace cltutor
