// An exercise file's bytes as teachers write them, taken as the CP866 lines
// with CR LF ends that the reduction-step topic reads.
//
// A line ends at CR, or at an LF that does not follow a CR; an LF after a CR
// is skipped. Blanks at the end of a line are dropped and a line left empty
// is skipped, its number counted. Lines are cut into pieces of 71
// characters. A file that is valid UTF-8, holds at least one character of
// more than one byte and only characters CP866 has (a byte order mark at its
// start is dropped) is turned into CP866; any other file is taken as CP866
// bytes as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

inline constexpr std::size_t kExerciseLineField = 71;

// One line as the topic reads it, with the number of the file line it comes
// from (from 1).
struct ExerciseFileLine {
  std::string Text;           // at most 71 characters, CP866
  std::uint32_t Number = 0;
  bool Continued = false;     // more of the same file line follows in the next one
  bool Cut = false;           // the file goes on past what is read: the last line read
};

// A file in a form it is not taken in: its bytes are read as CP866 as they
// stand, and letters and line ends may come out wrong.
enum class ForeignText : std::uint8_t {
  None,
  Utf16,            // a UTF-16 byte order mark, or NUL bytes in a quarter of the bytes or more
  NulByte,          // NUL bytes, too few for UTF-16 (a file in UTF-8 is turned into CP866 all the same)
  Utf8OutsideCp866, // UTF-8 with a character CP866 lacks
  StrayUtf8Byte,    // UTF-8 but for bytes that are no UTF-8, fewer than its characters of several bytes
  FrameBytes,       // bytes CP866 uses for frame lines: letters of another code page
};

// How the bytes were taken.
struct ExerciseFileForm {
  std::uint32_t LfLineEnds = 0;  // lines that end with LF alone
  bool Utf8 = false;             // UTF-8 turned into CP866
  ForeignText Foreign = ForeignText::None;
  std::uint32_t ForeignLine = 0;   // the first line that shows it, from 1
  char32_t ForeignCharacter = 0;   // Utf8OutsideCp866: the first such character;
                                   // StrayUtf8Byte, FrameBytes: the first such byte
};

struct ExerciseFileText {
  std::vector<ExerciseFileLine> Lines;
  ExerciseFileForm Form;
};

// The lines of a file's bytes as the file facility reads them (ReadRest).
ExerciseFileText TakeExerciseFileText(std::string_view bytes);

}  // namespace cltutor
