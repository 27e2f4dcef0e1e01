// The width every line of cltutor-check keeps, on either stream: at most 80
// characters, as the tutor's screen. A text that may be long (an argument
// echoed in a message, a path) is cut with the cut mark; a line of words that
// is too long is wrapped at its blanks.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

inline constexpr std::size_t kLineWidth = 80;

// The characters of a UTF-8 text (a broken sequence counts as one).
std::size_t CharacterCount(std::string_view utf8);

// The text whole when it has at most `width` characters; otherwise its first
// width - 1 characters and the cut mark (basics/text_rows.h).
std::string CutToWidth(std::string_view utf8, std::size_t width = kLineWidth);

// One line (no '\n') as lines of at most `width` characters: broken at its
// blanks, the lines after the first indented by `indent` blanks; a word too
// long for a line is broken where the line ends, so nothing is lost.
std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width = kLineWidth,
                                     std::size_t indent = 2);

// A stream buffer in front of another that passes on every line written to
// it wrapped by WrapToWidth: whatever a command prints keeps the width. A
// line is passed on at its '\n', and a last unfinished one when the buffer
// ends; a flush passes the flush on.
class LineWidthBuffer : public std::streambuf {
 public:
  explicit LineWidthBuffer(std::ostream& target) : target_(target) {}
  ~LineWidthBuffer() override;
  LineWidthBuffer(const LineWidthBuffer&) = delete;
  LineWidthBuffer& operator=(const LineWidthBuffer&) = delete;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void PassLine();
  std::ostream& target_;
  std::string line_;
};

}  // namespace cltutor
