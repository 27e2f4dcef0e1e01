// Journal files as the tests write and expect them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cltutor::testing {

// A journal row as it stands in the file: the name, blanks up to 11
// characters, the score text, CR LF.
inline std::string Row(std::string_view name, std::string_view score) {
  std::string row(name);
  row.resize(11, ' ');
  return row + std::string(score) + "\r\n";
}

inline std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string bytes;
  for (const auto& [name, score] : rows) bytes += Row(name, score);
  return bytes;
}

// Seven rows with two equal scores, highest first.
inline const std::string kSevenRows = Rows({{"Anna", "30"}, {"Boris", "25"}, {"Vera", "20"}, {"Gleb", "20"},
                                            {"Dina", "10"}, {"Egor", "5"}, {"Zoya", "0"}});

}  // namespace cltutor::testing
