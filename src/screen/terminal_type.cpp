#include "screen/terminal_type.h"

#include <algorithm>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace cltutor {

namespace {

// True when `term` has a terminal description. Leaves no terminal set up and
// nothing allocated behind (curses' own start-up keeps memory when it fails).
bool TerminalTypeKnown(const char* term, int fd) {
  int error = 0;
  // With an error pointer, setupterm reports failure by its result; with none it would print a
  // message and end the program.
  if (setupterm(term, fd, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace

std::vector<std::string> TerminalTypeCandidates(std::string_view term) {
  std::vector<std::string> types = {std::string(term)};
  auto add = [&types](std::string type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(std::move(type));
  };
  // A family's variants are named base-variant (xterm-16color); a terminal
  // running inside another one base.outer (screen.xterm-256color).
  std::size_t end = term.find_first_of("-.");
  // A leading separator would give an empty base name.
  if (end == std::string_view::npos || end == 0) return types;
  std::string base(term.substr(0, end));
  // For xterm-256color this repeats the first entry, which add drops.
  if (term[end] == '-') add(base + "-256color");
  add(base);
  return types;
}

std::optional<std::string> UsableTerminalType(std::string_view term, int fd) {
  for (const std::string& type : TerminalTypeCandidates(term))
    if (TerminalTypeKnown(type.c_str(), fd)) return type;
  return std::nullopt;
}

}  // namespace cltutor
