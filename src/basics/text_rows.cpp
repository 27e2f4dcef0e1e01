#include "basics/text_rows.h"

#include <algorithm>

namespace cltutor {

std::vector<std::string> TextRows(std::string_view text, std::size_t width, std::size_t rows) {
  std::vector<std::string> result;
  std::size_t at = text.find_first_not_of(' ');
  while (at != std::string_view::npos) {
    std::size_t end = at + width;
    if (end >= text.size()) {
      end = text.size();
    } else if (text[end] != ' ') {
      // Break at the last blank of the row, unless the word after it is
      // longer than a row: that one is cut where the row ends.
      const std::size_t blank = text.rfind(' ', end);
      const std::size_t wordEnd = std::min(text.find(' ', end), text.size());
      if (blank != std::string_view::npos && blank > at && wordEnd - blank - 1 <= width) end = blank;
    }
    std::string row(text.substr(at, end - at));
    row.erase(row.find_last_not_of(' ') + 1);
    at = text.find_first_not_of(' ', end);
    if (result.size() + 1 == rows && at != std::string_view::npos) {
      if (row.size() == width) row.pop_back();
      row += kCutMark;
      at = std::string_view::npos;
    }
    result.push_back(std::move(row));
  }
  return result;
}

}  // namespace cltutor
