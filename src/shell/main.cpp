// cltutor: the tutor on the terminal. Without options it works with the files
// cmb.txt and lab.txt of the current directory; `cltutor --help` tells more.
#include <string_view>
#include <vector>

#include "shell/tutor_start.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  constexpr cltutor::DataPlaces places = {
      .fromProgram = CLTUTOR_DATA_FROM_PROGRAM, .buildTree = CLTUTOR_BUILD_TREE, .sourceData = CLTUTOR_SOURCE_DATA};
  return cltutor::StartTutor(args, places, CLTUTOR_VERSION);
}
