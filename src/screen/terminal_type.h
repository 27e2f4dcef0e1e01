// Whether the terminal description database knows a terminal type.
#pragma once

namespace cltutor {

// True when `term` has a terminal description. Leaves no terminal set up and
// nothing allocated behind (curses' own start-up keeps memory when it fails).
bool TerminalTypeKnown(const char* term, int fd);

}  // namespace cltutor
