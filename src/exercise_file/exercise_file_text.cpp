#include "exercise_file/exercise_file_text.h"

#include <algorithm>

#include "basics/cp866.h"

namespace cltutor {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr auto kNowhere = std::string_view::npos;

// Bytes a CP866 text of letters never holds: the frame and block characters.
constexpr unsigned char kFirstFrameByte = 0xB0, kLastFrameByte = 0xDF;

bool EndsLine(std::string_view bytes, std::size_t i) {
  return bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'));
}

std::uint32_t LineAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t line = 1;
  for (std::size_t i = 0; i < offset; ++i)
    if (EndsLine(bytes, i)) ++line;
  return line;
}

// The bytes read as UTF-8.
struct Utf8Reading {
  std::size_t broken = 0;      // bytes that start no well-formed sequence in its shortest form
  std::size_t firstBroken = kNowhere;
  std::size_t multiByte = 0;   // well-formed characters of more than one byte
  std::size_t outside = kNowhere;  // where the first character CP866 lacks starts
  char32_t outsideCharacter = 0;
  std::string cp866;  // the characters CP866 has
  bool WellFormed() const { return broken == 0; }
};

Utf8Reading ReadUtf8(std::string_view bytes) {
  Utf8Reading reading;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t start = i;
    const char32_t c = DecodeUtf8(bytes, i);
    std::string encoded;
    AppendUtf8(encoded, c);
    if (encoded != bytes.substr(start, i - start)) {
      // One byte is at fault; reading goes on after it.
      if (reading.broken++ == 0) reading.firstBroken = start;
      i = start + 1;
      continue;
    }
    if (i - start > 1) ++reading.multiByte;
    if (const auto code = UnicodeToCp866(c)) {
      reading.cp866 += static_cast<char>(*code);
    } else if (reading.outside == kNowhere) {
      reading.outside = start;
      reading.outsideCharacter = c;
    }
  }
  return reading;
}

void MarkForeign(ExerciseFileForm& form, ForeignText foreign, std::uint32_t line, char32_t c = 0) {
  form.Foreign = foreign;
  form.ForeignLine = line;
  form.ForeignCharacter = c;
}

// Signs of a file that is neither CP866 nor UTF-8: UTF-16, a NUL byte, UTF-8
// with a few stray bytes, or the frame bytes of CP866 that another code page
// uses for letters.
void FindForeignBytes(std::string_view bytes, const Utf8Reading& utf8, std::size_t utf8Start,
                      ExerciseFileForm& form) {
  const auto isFrame = [](char b) {
    const auto code = static_cast<unsigned char>(b);
    return code >= kFirstFrameByte && code <= kLastFrameByte;
  };
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    MarkForeign(form, ForeignText::Utf16, 1);
  } else if (const std::size_t nul = bytes.find('\0'); nul != kNowhere) {
    const auto nuls = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    MarkForeign(form, nuls * 4 >= bytes.size() ? ForeignText::Utf16 : ForeignText::NulByte, LineAt(bytes, nul));
  } else if (utf8.broken > 0 && utf8.broken < utf8.multiByte) {
    const std::size_t at = utf8Start + utf8.firstBroken;
    MarkForeign(form, ForeignText::StrayUtf8Byte, LineAt(bytes, at), static_cast<unsigned char>(bytes[at]));
  } else if (const auto frame = std::find_if(bytes.begin(), bytes.end(), isFrame); frame != bytes.end()) {
    const auto at = static_cast<std::size_t>(frame - bytes.begin());
    MarkForeign(form, ForeignText::FrameBytes, LineAt(bytes, at), static_cast<unsigned char>(*frame));
  }
}

// The CP866 text of the bytes.
std::string TakeEncoding(std::string_view bytes, ExerciseFileForm& form) {
  const bool marked = bytes.starts_with(kUtf8Mark);
  const std::string_view body = marked ? bytes.substr(kUtf8Mark.size()) : bytes;
  Utf8Reading utf8 = ReadUtf8(body);
  if (!utf8.WellFormed() || !(utf8.multiByte > 0 || marked)) {
    FindForeignBytes(bytes, utf8, marked ? kUtf8Mark.size() : 0, form);
    return std::string(bytes);
  }
  if (utf8.outside != kNowhere) {
    MarkForeign(form, ForeignText::Utf8OutsideCp866, LineAt(body, utf8.outside), utf8.outsideCharacter);
    return std::string(bytes);
  }
  form.Utf8 = true;
  if (const std::size_t nul = body.find('\0'); nul != kNowhere)
    MarkForeign(form, ForeignText::NulByte, LineAt(body, nul));
  return std::move(utf8.cp866);
}

// One file line without its trailing blanks, in pieces of the line field.
void AddLine(std::vector<ExerciseFileLine>& lines, std::string_view line, std::uint32_t number) {
  const std::size_t last = line.find_last_not_of(' ');
  if (last == kNowhere) return;
  const std::size_t used = last + 1;
  // 150 used characters give pieces of 71, 71 and 8, the first two Continued; exactly 71 give one
  // piece that is not.
  for (std::size_t at = 0; at < used; at += kExerciseLineField)
    lines.push_back({.Text = std::string(line.substr(at, std::min(kExerciseLineField, used - at))),
                     .Number = number,
                     .Continued = at + kExerciseLineField < used});
}

}  // namespace

ExerciseFileText TakeExerciseFileText(std::string_view bytes) {
  ExerciseFileText result;
  const std::string text = TakeEncoding(bytes, result.Form);
  std::uint32_t number = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    if (EndsLine(text, i)) {
      if (text[i] == '\n') ++result.Form.LfLineEnds;
      AddLine(result.Lines, std::string_view(text).substr(start, i - start), number++);
    }
    // The LF of a CR LF moves the start as well, so it does not open the next line.
    start = i + 1;
  }
  // Takes a last line that has no line end; after a final line end the rest is empty and AddLine
  // drops it.
  AddLine(result.Lines, std::string_view(text).substr(start), number);
  return result;
}

}  // namespace cltutor
