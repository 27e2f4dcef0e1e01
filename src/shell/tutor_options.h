// The command line of cltutor. Without options the tutor works in the current
// directory, as it always has.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cltutor {

enum class TutorAction { Run, Help, Version };

struct TutorOptions {
  TutorAction action = TutorAction::Run;
  bool ownHome = false;       // --home: work in the tutor's own working directory
  std::string homeDirectory;  // the DIR of --home=DIR; empty for the usual one
  bool plain = false;         // --plain: the screens and keys without the tutor's additions
  bool log = true;            // false with --no-log: no answer goes to answers.jsonl
};

// The options, or a one-line reason why the arguments are wrong.
struct ParsedOptions {
  TutorOptions options;
  std::string wrong;  // empty when the arguments are right
};

// `args` are the arguments after the program name. The last --home counts;
// --help (-h) wins over --version (-V), and both over running.
ParsedOptions ParseTutorOptions(std::span<const std::string_view> args);

}  // namespace cltutor
