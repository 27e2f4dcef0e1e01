// The tutor's working directory, which holds the exercise file cmb.txt and the
// journal lab.txt: finding the tutor's own one, filling it from the tutor's
// data files, and checking the journal before the screen opens.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace cltutor {

// Where a built program looks for the data files it ships with.
struct DataPlaces {
  std::string_view fromProgram;  // the installed data, relative to the program's directory
  std::string_view buildTree;    // the build directory the program was made in
  std::string_view sourceData;   // data/ of the source tree it was made from
};

// The value of an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The tutor's own working directory: $CLTUTOR_HOME, else $XDG_DATA_HOME/cltutor
// (when that is an absolute path), else ~/.local/share/cltutor. Empty when no
// home directory is known.
std::filesystem::path OwnWorkingDirectory(const EnvironmentLookup& lookup);

// The directory of the running program; empty when it cannot be told.
std::filesystem::path ProgramDirectory();

// The directory of the data files: the installed one beside the program, or
// data/ of the source tree when the program runs in the build directory it
// was made in. Empty when neither holds cmb.txt.
std::filesystem::path FindTutorData(const std::filesystem::path& programDirectory, const DataPlaces& places);

// Creates `directory` when it is missing and copies cmb.txt and lab.txt from
// `data` into it when they are absent; a file that is there is never
// touched. Throws ProgramStop (status 1) with a one-line reason when it cannot.
void PrepareWorkingDirectory(const std::filesystem::path& directory, const std::filesystem::path& data);

// Prepares `directory` as above and makes it the current directory.
void EnterWorkingDirectory(const std::filesystem::path& directory, const std::filesystem::path& data);

// Stops (ProgramStop, status 1) when lab.txt of the current directory cannot
// be opened: the file-access message, and for a missing journal a second line
// that names the directory and the two ways out.
void RequireJournal();

}  // namespace cltutor
