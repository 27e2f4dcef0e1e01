/*
 * Turns the command line into an exit status. Wrong arguments and the help and version actions
 * return early, before any directory is created or entered. A run first settles the current
 * directory and then tests the journal there, in that order because the journal is opened by its
 * bare name. A ProgramStop from either step is printed to stderr while the screen is still closed;
 * after both succeed, the terminal runner gets the lesson as a callback.
 */
#include "shell/tutor_start.h"

#include <cstdlib>
#include <iostream>

#include "basics/program_stop.h"
#include "screen/terminal_runner.h"
#include "shell/lesson_loop.h"
#include "shell/tutor_options.h"

namespace cltutor {
namespace {

namespace fs = std::filesystem;

// Must end in a newline: TutorHelp appends its two path lines directly, so they read as the last
// entries under Files.
constexpr std::string_view kHelp =
    "cltutor: a full-screen tutor of combinatory logic and lambda terms for one\n"
    "student at an 80x25 text screen, in English or Russian.\n"
    "\n"
    "usage: cltutor [--home[=DIR]] [--plain] [--no-log]\n"
    "       cltutor -h | --help | -V | --version\n"
    "\n"
    "Without options the tutor works in the current directory, which must hold the\n"
    "exercise file cmb.txt and the journal lab.txt (an empty lab.txt will do).\n"
    "  --home        work in the tutor's own working directory: $CLTUTOR_HOME, else\n"
    "                $XDG_DATA_HOME/cltutor, else ~/.local/share/cltutor\n"
    "  --home=DIR    work in DIR\n"
    "                Either is created when missing and given cmb.txt and an empty\n"
    "                lab.txt when they are absent; files that are there are kept.\n"
    "  --plain       the screens and keys as the tutor first had them: no explanation\n"
    "                of a wrong answer, no shell editing keys (Ctrl-E, -K, -U, -W);\n"
    "                the answers are still recorded\n"
    "  --no-log      record no answer in answers.jsonl\n"
    "  -h, --help    this text\n"
    "  -V, --version the version\n"
    "\n"
    "Keys\n"
    "  introduction  Enter shows the next page, Esc ends the lesson\n"
    "  menus         the arrows move, Enter (or Esc) takes the highlighted item\n"
    "  topics        type the answer and press Enter; F1 changes the mode,\n"
    "                Esc leaves the topic\n"
    "  typing        Home or Ctrl-A, End or Ctrl-E: the start, the end of the field;\n"
    "                Ctrl-U clears it, Ctrl-K clears to its end, Ctrl-W deletes the\n"
    "                word before the cursor; Ins switches insert and overwrite\n"
    "  prize offer   a capital Y (in Russian Д) takes the extra tasks, any other\n"
    "                key declines\n"
    "  everywhere    Ctrl-C ends the program; Ctrl-Z suspends it when a shell with\n"
    "                job control started it, and fg brings it back\n"
    "\n"
    "Files\n"
    "  lab.txt keeps the seven best results; empty it to start the journal afresh.\n"
    "  answers.jsonl gets one line for every answer judged or given by the tutor,\n"
    "                for the teacher's report (cltutor-check report).\n";

// The fallback is copied into a std::string so that both branches of the conditional have one
// type.
std::string Shown(const fs::path& path, std::string_view otherwise) {
  return path.empty() ? std::string(otherwise) : path.string();
}

// Gives std::getenv the shape of an EnvironmentLookup. The pointer belongs to the environment and
// is null for an unset name, so use it at once and do not keep it.
const char* Environment(const char* name) { return std::getenv(name); }

// Makes the working directory ready: the one --home names, or the current one.
void EnterChosenDirectory(const TutorOptions& options, const DataPlaces& places) {
  // Without --home nothing is created or copied; a missing lab.txt is then left for RequireJournal
  // to report.
  if (!options.ownHome) return;
  // A named directory wins over the environment: with --home=/tmp/t the result is /tmp/t even when
  // CLTUTOR_HOME is set.
  fs::path home = options.homeDirectory.empty() ? OwnWorkingDirectory(Environment) : fs::path(options.homeDirectory);
  if (home.empty())
    throw ProgramStop("cltutor: no home directory is known: set CLTUTOR_HOME, or name one with --home=DIR", 1);
  // The data path may be empty here. That is no error yet, since it matters only when a working
  // file has to be copied.
  EnterWorkingDirectory(home, FindTutorData(ProgramDirectory(), places));
}

}  // namespace

std::string TutorHelp(const fs::path& ownHome, const fs::path& data) {
  return std::string(kHelp) + "  own working directory  " + Shown(ownHome, "not known") +
         "\n  data files             " + Shown(data, "not found") + "\n";
}

int StartTutor(std::span<const std::string_view> args, const DataPlaces& places, std::string_view version) {
  const ParsedOptions parsed = ParseTutorOptions(args);
  if (!parsed.wrong.empty()) {
    std::cerr << "cltutor: " << parsed.wrong << '\n';
    return 2;
  }
  switch (parsed.options.action) {
    case TutorAction::Help:
      // Both paths are only looked up, so help works before the working directory exists.
      std::cout << TutorHelp(OwnWorkingDirectory(Environment), FindTutorData(ProgramDirectory(), places));
      return 0;
    case TutorAction::Version:
      std::cout << "cltutor " << version << '\n';
      return 0;
    case TutorAction::Run:
      break;
  }
  try {
    EnterChosenDirectory(parsed.options, places);
    RequireJournal();
  } catch (const ProgramStop& stop) {
    std::cerr << stop.what() << '\n';
    return stop.status;
  }
  const bool plain = parsed.options.plain;
  const bool log = parsed.options.log;
  // Stands after the try block, so the handler above covers only the preparation. The flags are
  // captured by value.
  return RunOnTerminal([plain, log](Console& console) { return RunTutor(console, plain, log); });
}

}  // namespace cltutor
