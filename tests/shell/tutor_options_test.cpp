/*
 * Checks how the tutor's command line is turned into options and how its help text is filled in.
 * Accepted and rejected calls are two separate tables, told apart by the parser's wrong text,
 * which is empty when the call is accepted. Separate tests cover the plain and log switches, and
 * the last one builds the help from two directories, known and unknown.
 */
#include "shell/tutor_options.h"

#include "shell/tutor_start.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace cltutor {
namespace {

// ownHome and homeDirectory are separate because --home without a directory is a valid request: it
// gives true with an empty name, while leaving the option out gives false with an empty name.
struct OptionsCase {
  std::vector<std::string_view> args;
  TutorAction action;
  bool ownHome;
  std::string homeDirectory;
};

class TutorOptionsRight : public ::testing::TestWithParam<OptionsCase> {};

// The empty reason is checked first, since the options mean something only for an accepted call.
TEST_P(TutorOptionsRight, GiveTheActionAndTheHome) {
  ParsedOptions parsed = ParseTutorOptions(GetParam().args);
  EXPECT_EQ(parsed.wrong, "");
  EXPECT_EQ(parsed.options.action, GetParam().action);
  EXPECT_EQ(parsed.options.ownHome, GetParam().ownHome);
  EXPECT_EQ(parsed.options.homeDirectory, GetParam().homeDirectory);
}

// The last --home decides, even when it carries no name: --home=a followed by --home leaves the
// directory empty. Help after a version option replaces it, and neither action discards a home
// given earlier, so --home=a -V still reports "a".
INSTANTIATE_TEST_SUITE_P(
    Calls, TutorOptionsRight,
    ::testing::Values(OptionsCase{{}, TutorAction::Run, false, ""},
                      OptionsCase{{"--home"}, TutorAction::Run, true, ""},
                      OptionsCase{{"--home=lessons/ann"}, TutorAction::Run, true, "lessons/ann"},
                      OptionsCase{{"--home=a", "--home"}, TutorAction::Run, true, ""},
                      OptionsCase{{"--home", "--home=b"}, TutorAction::Run, true, "b"},
                      OptionsCase{{"--version"}, TutorAction::Version, false, ""},
                      OptionsCase{{"-V"}, TutorAction::Version, false, ""},
                      OptionsCase{{"-h"}, TutorAction::Help, false, ""},
                      OptionsCase{{"-V", "-h"}, TutorAction::Help, false, ""},
                      OptionsCase{{"--home=a", "-V"}, TutorAction::Version, true, "a"},
                      OptionsCase{{"--version", "--help"}, TutorAction::Help, false, ""},
                      OptionsCase{{"--home", "--help"}, TutorAction::Help, true, ""}));

struct WrongCase {
  std::vector<std::string_view> args;
  std::string wrong;
};

class TutorOptionsWrong : public ::testing::TestWithParam<WrongCase> {};

TEST_P(TutorOptionsWrong, GiveAOneLineReason) {
  ParsedOptions parsed = ParseTutorOptions(GetParam().args);
  EXPECT_EQ(parsed.wrong, GetParam().wrong);
  EXPECT_EQ(parsed.wrong.find('\n'), std::string::npos);
}

// The reason depends on the form of the argument. A word starting with a dash is an unknown
// option, and a bare word is not an option at all. A bare word after --home gets the hint about
// the = sign, as --home does not take the next argument as its directory. Options are matched
// whole and by case, so --homes and -v are refused, and an earlier --help does not hide a later
// mistake.
INSTANTIATE_TEST_SUITE_P(
    Calls, TutorOptionsWrong,
    ::testing::Values(
        WrongCase{{"--frob"}, "unknown option --frob (cltutor --help lists the options)"},
        WrongCase{{"-x"}, "unknown option -x (cltutor --help lists the options)"},
        WrongCase{{"-v"}, "unknown option -v (cltutor --help lists the options)"},
        WrongCase{{"--help", "--homes"}, "unknown option --homes (cltutor --help lists the options)"},
        WrongCase{{"lab.txt"}, "\"lab.txt\" is not an option (cltutor --help lists the options)"},
        WrongCase{{"--home", "lessons"}, "\"lessons\" is not an option (to name a directory, write --home=DIR)"},
        WrongCase{{"--home="}, "--home= needs a directory after the = sign"}));

// Additions are on by default, and --plain leaves the home request beside it untouched.
TEST(TutorOptions, PlainTurnsTheAdditionsOff) {
  const std::vector<std::string_view> none;
  EXPECT_FALSE(ParseTutorOptions(none).options.plain);
  const std::vector<std::string_view> plain = {"--home", "--plain"};
  const ParsedOptions parsed = ParseTutorOptions(plain);
  EXPECT_EQ(parsed.wrong, "");
  EXPECT_TRUE(parsed.options.plain);
  EXPECT_TRUE(parsed.options.ownHome);
  EXPECT_TRUE(parsed.options.log);  // a plain lesson keeps its answer log
}

// The log is on unless refused, and only --no-log refuses it here; --plain is given as well to
// show that the two switches are independent.
TEST(TutorOptions, NoLogTurnsTheAnswerLogOff) {
  const std::vector<std::string_view> none;
  EXPECT_TRUE(ParseTutorOptions(none).options.log);
  const std::vector<std::string_view> noLog = {"--no-log", "--plain"};
  const ParsedOptions parsed = ParseTutorOptions(noLog);
  EXPECT_EQ(parsed.wrong, "");
  EXPECT_FALSE(parsed.options.log);
  EXPECT_TRUE(parsed.options.plain);
}

TEST(TutorHelp, NamesTheKeysAndWhereTheFilesAre) {
  std::string help = TutorHelp("/home/ann/.local/share/cltutor", "/usr/share/cltutor");
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // help begins with the phrase.
  EXPECT_EQ(help.rfind("cltutor: a full-screen tutor", 0), 0u);
  for (std::string_view part : {"--home[=DIR]", "--plain", "--no-log", "answers.jsonl", "-V, --version", "-h, --help", "F1 changes the mode", "Esc leaves the topic",
                                "capital Y (in Russian Д)", "Ctrl-C ends the program", "fg brings it back",
                                "  own working directory  /home/ann/.local/share/cltutor\n",
                                "  data files             /usr/share/cltutor\n"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  // An empty directory stands for one that could not be determined, and the help then puts words
  // in its place instead of a blank. The newline in the expected text makes sure that nothing
  // follows them on the row.
  std::string unknown = TutorHelp("", "");
  EXPECT_NE(unknown.find("  own working directory  not known\n"), std::string::npos);
  EXPECT_NE(unknown.find("  data files             not found\n"), std::string::npos);
}

}  // namespace
}  // namespace cltutor
