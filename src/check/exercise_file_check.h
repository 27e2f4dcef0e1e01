// cltutor-check exercises FILE: an exercise file of the reduction-step topic
// read as the topic reads it, with every fault reported.
#pragma once

#include <ostream>
#include <string_view>

#include "basics/language.h"

namespace cltutor {

// Writes one line "FILE:LINE: fault" for every fault of the file (UTF-8) and
// returns 1; without faults writes a one-line summary and returns 0. Warnings
// ("FILE:LINE: warning: ...") leave the status 0. First a line each says
// that the file has LF line ends or is in UTF-8, which the tutor reads; after
// faults a line names a code page it cannot read. A file that cannot be read
// gives the file-access message on `err` and 1.
int CheckExerciseFile(std::string_view fileName, Language language, std::ostream& out,
                      std::ostream& err);

}  // namespace cltutor
