#include "screen/terminal_type.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace cltutor {

bool TerminalTypeKnown(const char* term, int fd) {
  int error = 0;
  if (setupterm(term, fd, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace cltutor
