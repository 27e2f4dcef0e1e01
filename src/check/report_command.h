// cltutor-check report: the class report from answer logs.
//
//   cltutor-check report [--lang en|ru] [--html FILE] [--csv FILE]
//                        [--name NAME] [--since DATE] PATH...
//
// Each PATH is an answer log or a lab directory (its answers.jsonl). The
// summary goes to standard output; --html and --csv write the page and the
// table too. Lines that do not read are counted and named, never fatal.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cltutor {

// `args` are the arguments after "report". Returns 0, 1 when a log could not
// be read or a file not written (the rest is still done), 2 for a wrong call.
int RunReportCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace cltutor
