/*
 * Passes the arguments, without the program name, on and returns the command's status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "check/check_command.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return cltutor::RunCheckCommand(args, std::cout, std::cerr);
}
