/*
 * Finds the tutor's directories, seeds a working directory and makes it current. The lookups
 * report failure as an empty path, which callers can pass on: an empty data path becomes an error
 * only when a file really has to be copied. Filesystem calls take an error_code, so a failure
 * either counts as "no" or becomes a ProgramStop with a readable reason.
 */
#include "shell/working_directory.h"

#include <array>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "basics/program_stop.h"
#include "exercise_file/step_exercises.h"
#include "files/file_access.h"
#include "files/file_seeding.h"
#include "shell/journal.h"

namespace cltutor {
namespace {

namespace fs = std::filesystem;

constexpr int kStopStatus = 1;
// Copied in this order, so a failure on the journal leaves the exercise file already in place.
constexpr std::array<std::string_view, 2> kWorkingFiles = {kExerciseFile, kJournalFile};

[[noreturn]] void Stop(const std::string& reason, const std::error_code& error) {
  throw ProgramStop("cltutor: " + reason + ": " + error.message(), kStopStatus);
}

// Unset and empty variables both give an empty view, so callers test only empty(). The view points
// into the lookup's own storage.
std::string_view Value(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

fs::path HomeDirectory(const EnvironmentLookup& lookup) {
  std::string_view home = Value(lookup, "HOME");
  if (!home.empty()) return home;
  // The account database is asked only when HOME is unset or empty. The entry lies in storage the
  // library reuses, so its directory is copied into a path.
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

bool Holds(const fs::path& directory, std::string_view file) {
  std::error_code ignored;
  // Without the empty check, an empty directory joined with cmb.txt would name a file in the
  // current directory and give a false hit.
  return !directory.empty() && fs::is_regular_file(directory / file, ignored);
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  // Compares the directories themselves, not their spelling, so a path through a symbolic link
  // matches; a path that cannot be examined counts as different.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ignored);
}

void CopyWorkingFile(const fs::path& data, const fs::path& directory, std::string_view file) {
  const fs::path target = directory / file;
  std::error_code error;
  // The link itself is examined, not its target: even a dangling symbolic link counts as present
  // and is left alone.
  if (fs::exists(fs::symlink_status(target, error))) return;
  if (data.empty() || !Holds(data, file))
    throw ProgramStop("cltutor: " + target.string() + " is missing, and the tutor's own " + std::string(file) +
                          " was not found to copy there (install cltutor, or run it from its build directory)",
                      kStopStatus);
  // Whole or not at all: a copy cut short (a full disk) would otherwise stay,
  // never to be replaced. The journal is rewritten: the copy is the user's to write.
  if (const int failure = CopyToNewFile((data / file).string(), target.string()); failure != 0)
    Stop("cannot copy " + std::string(file) + " into " + directory.string(),
         std::error_code(failure, std::generic_category()));
}

}  // namespace

fs::path OwnWorkingDirectory(const EnvironmentLookup& lookup) {
  std::string_view own = Value(lookup, "CLTUTOR_HOME");
  if (!own.empty()) return own;
  fs::path data = Value(lookup, "XDG_DATA_HOME");
  // A relative value is ignored: "share" falls back to ~/.local/share/cltutor, while "/srv/d"
  // gives /srv/d/cltutor. CLTUTOR_HOME is taken as it stands, with nothing appended.
  if (data.empty() || data.is_relative()) {
    fs::path home = HomeDirectory(lookup);
    if (home.empty()) return {};
    data = home / ".local" / "share";
  }
  return data / "cltutor";
}

fs::path ProgramDirectory() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

fs::path FindTutorData(const fs::path& programDirectory, const DataPlaces& places) {
  if (programDirectory.empty()) return {};
  // Folds ".." in the text alone: from /usr/bin, a relative part ../share/x gives /usr/share/x.
  fs::path installed = (programDirectory / places.fromProgram).lexically_normal();
  if (Holds(installed, kExerciseFile)) return installed;
  // The source tree counts only for a program running in its build directory; a copy moved
  // elsewhere does not pick it up.
  if (SameDirectory(programDirectory, places.buildTree) && Holds(places.sourceData, kExerciseFile))
    return places.sourceData;
  return {};
}

void PrepareWorkingDirectory(const fs::path& directory, const fs::path& data) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) Stop("cannot create the working directory " + directory.string(), error);
  for (std::string_view file : kWorkingFiles) CopyWorkingFile(data, directory, file);
}

void EnterWorkingDirectory(const fs::path& directory, const fs::path& data) {
  // Must precede the change of directory: relative paths for either argument still resolve against
  // the starting directory.
  PrepareWorkingDirectory(directory, data);
  std::error_code error;
  fs::current_path(directory, error);
  if (error) Stop("cannot work in " + directory.string(), error);
}

void RequireJournal() {
  try {
    TextFile::Open(kJournalFile);  // opened as the journal opens it, closed again at once
  } catch (const ProgramStop& stop) {
    std::error_code error;
    // An entry that exists but cannot be opened keeps the original message, since advice to create
    // the file would not fit.
    if (fs::exists(fs::symlink_status(kJournalFile, error))) throw;
    throw ProgramStop(std::string(stop.what()) + "\ncltutor: the working directory " +
                          fs::current_path(error).string() +
                          " has no lab.txt: create an empty lab.txt there, or start cltutor --home to work in "
                          "the tutor's own working directory",
                      stop.status);
  }
}

}  // namespace cltutor
