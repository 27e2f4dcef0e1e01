// The language of the lesson and the texts that exist in both of its
// languages.
#pragma once

#include <cstdint>
#include <string_view>

namespace cltutor {

enum class Language : std::uint16_t { English = 1, Russian = 2 };

// A text the student sees in English or in Russian (CP866), chosen by the
// lesson's language in one call.
struct Bilingual {
  std::string_view english;
  std::string_view russian;

  constexpr std::string_view In(Language language) const {
    return language == Language::Russian ? russian : english;
  }
};

// A value that differs by language, such as the column a text starts at.
template <typename T>
struct ByLanguage {
  T english;
  T russian;

  constexpr T In(Language language) const {
    return language == Language::Russian ? russian : english;
  }
};

}  // namespace cltutor
