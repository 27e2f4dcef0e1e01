// The directory the file targets work in: one of their own for the whole
// run, entered for each input and left again.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"

namespace cltutor::fuzz {

// A directory of its own for the whole run, on a memory file system where
// there is one (every recording flushes its file to the disk). Each input
// works in it and goes back to where the run started, so that libFuzzer's
// relative paths keep their meaning.
class InScratchDirectory {
 public:
  InScratchDirectory() : home_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Expect(home_ >= 0 && ::chdir(Path().c_str()) == 0, "the scratch directory is entered");
  }
  ~InScratchDirectory() {
    Expect(::fchdir(home_) == 0, "the starting directory is entered again");
    ::close(home_);
  }
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  static const std::string& Path() {
    static const std::string path = [] {
      const std::filesystem::path base =
          std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
      std::string pattern = (base / "cltutor-fuzz-XXXXXX").string();
      Expect(::mkdtemp(pattern.data()) != nullptr, "a scratch directory is made");
      return pattern;
    }();
    static const bool removedAtExit = std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Path(), ignored);
    }) == 0;
    (void)removedAtExit;
    return path;
  }
  int home_;
};

inline std::string FileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const char* name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace cltutor::fuzz
