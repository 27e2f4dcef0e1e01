#include "check/line_width.h"

#include "basics/text_rows.h"

namespace cltutor {

namespace {

// The byte length of the UTF-8 character that starts at text[i].
std::size_t CharacterBytes(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  std::size_t k = 1;
  while (k < n && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80) ++k;
  return k;
}

// The byte offset after the first `count` characters of the text.
std::size_t BytesOf(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i += CharacterBytes(text, i);
  return i;
}

}  // namespace

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); i += CharacterBytes(utf8, i)) ++n;
  return n;
}

std::string CutToWidth(std::string_view utf8, std::size_t width) {
  if (width == 0) return {};
  if (CharacterCount(utf8) <= width) return std::string(utf8);
  std::string cut(utf8.substr(0, BytesOf(utf8, width - 1)));
  cut += kCutMark;
  return cut;
}

std::vector<std::string> WrapToWidth(std::string_view utf8, std::size_t width, std::size_t indent) {
  if (indent >= width) indent = 0;
  std::vector<std::string> lines;
  std::string_view rest = utf8;
  std::string margin;
  while (true) {
    const std::size_t room = width - margin.size();
    if (CharacterCount(rest) <= room) {
      lines.push_back(margin + std::string(rest));
      return lines;
    }
    // Break at the last blank that leaves a line of at most `room`
    // characters; a word longer than that is broken at the line's end.
    const std::size_t limit = BytesOf(rest, room);
    std::size_t end = rest.rfind(' ', limit);
    std::size_t next = end;
    if (end == std::string_view::npos || rest.find_first_not_of(' ') >= end) {
      end = limit;
      next = limit;
    } else {
      while (end > 0 && rest[end - 1] == ' ') --end;
    }
    lines.push_back(margin + std::string(rest.substr(0, end)));
    rest.remove_prefix(next);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (rest.empty()) return lines;
    margin.assign(indent, ' ');
  }
}

LineWidthBuffer::~LineWidthBuffer() {
  // A last line without its '\n' stays without one.
  if (!line_.empty()) {
    const std::vector<std::string> lines = WrapToWidth(line_);
    for (std::size_t i = 0; i < lines.size(); ++i) target_ << (i > 0 ? "\n" : "") << lines[i];
  }
  target_.flush();
}

void LineWidthBuffer::PassLine() {
  for (const std::string& line : WrapToWidth(line_)) target_ << line << '\n';
  line_.clear();
}

LineWidthBuffer::int_type LineWidthBuffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  if (c == '\n')
    PassLine();
  else
    line_ += c;
  return ch;
}

std::streamsize LineWidthBuffer::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) overflow(traits_type::to_int_type(text[i]));
  return count;
}

int LineWidthBuffer::sync() {
  target_.flush();
  return 0;
}

}  // namespace cltutor
