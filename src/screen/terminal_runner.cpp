/*
 * Runs a program on a console and turns each way it can end into an exit status. Once the console
 * exists, the inner block restores the terminal before the outer handlers print, so their messages
 * land on the ordinary screen and not on one curses still holds.
 */
#include "screen/terminal_runner.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "basics/program_stop.h"
#include "screen/terminal_console.h"

namespace cltutor {
namespace {

// Called with the terminal already restored.
void Tell(std::string_view message) {
  if (message.empty()) return;
  std::fwrite(message.data(), 1, message.size(), stderr);
  if (message.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

void TellFault(std::string_view what) {
  std::string_view name = program_invocation_short_name;
  // A string_view need not end in a null byte, so its length goes along as the precision, which
  // printf takes as an int.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data());
}

}  // namespace

int RunOnTerminal(const std::function<int(Console&)>& program) {
  try {
    TerminalConsole console;
    try {
      int status = program(console);
      console.Restore();
      return status;
    } catch (...) {
      console.Restore();
      throw;
    }
  } catch (const ProgramStop& stop) {
    Tell(stop.what());
    return stop.status;
  } catch (const std::bad_alloc&) {
    TellFault("out of memory");
  } catch (const std::exception& error) {
    TellFault(std::string("stopped by an internal error: ") + error.what());
  } catch (...) {
    TellFault("stopped by an internal error");
  }
  return 1;
}

}  // namespace cltutor
