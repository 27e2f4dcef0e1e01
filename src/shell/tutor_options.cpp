/*
 * Reads the arguments from left to right into TutorOptions and stops at the first wrong one,
 * leaving a reason in wrong. The action is set only after the whole scan, so a caller has to look
 * at wrong before it uses the options.
 */
#include "shell/tutor_options.h"

namespace cltutor {
namespace {

constexpr std::string_view kHomeOption = "--home";
constexpr std::string_view kListed = " (cltutor --help lists the options)";

std::string Wrong(std::string_view previous, std::string_view argument) {
  if (argument.starts_with("-")) return "unknown option " + std::string(argument) + std::string(kListed);
  std::string reason = "\"" + std::string(argument) + "\" is not an option";
  // Catches "--home DIR" written as two arguments: previous is still "--home" when DIR is found to
  // be no option.
  if (previous == kHomeOption) return reason + " (to name a directory, write --home=DIR)";
  return reason + std::string(kListed);
}

}  // namespace

ParsedOptions ParseTutorOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  TutorOptions& options = parsed.options;
  bool help = false;
  bool version = false;
  std::string_view previous;
  for (std::string_view argument : args) {
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version" || argument == "-V") {
      version = true;
    } else if (argument == "--plain") {
      options.plain = true;
    } else if (argument == "--no-log") {
      options.log = false;
    } else if (argument == kHomeOption) {
      options.ownHome = true;
      // Without this the directory of an earlier --home=DIR would survive a later bare --home.
      options.homeDirectory.clear();
    } else if (argument.starts_with("--home=")) {
      options.ownHome = true;
      // The + 1 skips the = sign, so "--home=work" leaves "work".
      options.homeDirectory = argument.substr(kHomeOption.size() + 1);
      if (options.homeDirectory.empty()) {
        parsed.wrong = "--home= needs a directory after the = sign";
        return parsed;
      }
    } else {
      parsed.wrong = Wrong(previous, argument);
      return parsed;
    }
    previous = argument;
  }
  options.action = help ? TutorAction::Help : version ? TutorAction::Version : TutorAction::Run;
  return parsed;
}

}  // namespace cltutor
