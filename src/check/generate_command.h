// cltutor-check generate: fresh exercises from the generator, for teachers
// and for tests.
//
//   cltutor-check generate KIND [--level N] [--target CATEGORY] [--count K] [--seed S]
//   cltutor-check generate cmb [--level N] [--per K] [--seed S]
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cltutor {

// True when the arguments call generate.
bool IsGenerateCall(std::span<const std::string_view> args);
// The lines of --help that tell of generate.
std::string_view GenerateSynopsis();
std::string_view GenerateDescription();
// Runs the call: exit status 0, 1 when no exercise could be made, 2 a wrong call.
int RunGenerateCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace cltutor
