// Whether the terminal description database knows a terminal type, and the
// base types a type without a description falls back to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {


// The types to try for `term`, best first: the type itself, then the base
// types of its family: "xterm-16color" gives xterm-256color and xterm, and
// "screen.xterm-256color" gives screen.
std::vector<std::string> TerminalTypeCandidates(std::string_view term);

// The first candidate of `term` that has a description; none when none has.
std::optional<std::string> UsableTerminalType(std::string_view term, int fd);

}  // namespace cltutor
