// What cltutor does with its command line before the lesson: the help, the
// version, the working directory, and the journal checked before the screen
// opens; then the lesson on the terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/working_directory.h"

namespace cltutor {

// The text of --help: what the tutor is, its options, the keys of each
// screen, and where its files are (the own working directory and the data
// files as found; empty paths read "not known" and "not found").
std::string TutorHelp(const std::filesystem::path& ownHome, const std::filesystem::path& data);

// Runs cltutor with `args`, the arguments after the program name, and returns
// its exit status: 2 with a one-line reason for wrong arguments; 1 with a
// message when the working directory cannot be used or lab.txt is missing,
// the terminal untouched; else that of the lesson on the terminal.
int StartTutor(std::span<const std::string_view> args, const DataPlaces& places, std::string_view version);

}  // namespace cltutor
