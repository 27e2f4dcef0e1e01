/*
 * Checks the breaking of a text into at most a given number of rows of a given width.
 */
#include "basics/text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cltutor {
namespace {

struct RowsCase {
  std::string text;
  std::size_t width, rows;
  std::vector<std::string> expected;
};

TEST(TextRows, BreaksAtBlanksCutsLongWordsAndMarksWhatIsLeft) {
  // A word is cut only when it is longer than a whole row. The mark for leftover text must fit the
  // width: it follows "one two" in 9 columns, but replaces the tenth character of "th/without" in
  // 10.
  const RowsCase cases[] = {
      {"", 5, 3, {}},
      {"abc", 5, 3, {"abc"}},
      {"abcde", 5, 3, {"abcde"}},
      {"ab cd ef", 5, 3, {"ab cd", "ef"}},
      {"ab  cd", 4, 3, {"ab", "cd"}},
      {"  ab   ", 5, 3, {"ab"}},
      {"ab cd", 5, 3, {"ab cd"}},
      {"abcdefgh ij", 3, 5, {"abc", "def", "gh", "ij"}},
      {"/a/long/path/without/blanks", 10, 2, {"/a/long/pa", "th/withou>"}},
      {"one two three four", 9, 1, {"one two>"}},
      {"one two three", 7, 2, {"one two", "three"}},
      {"see /a/very/long/path", 10, 3, {"see /a/ver", "y/long/pat", "h"}},
      {"see /a/very", 10, 3, {"see", "/a/very"}},
  };
  for (const RowsCase& c : cases)
    EXPECT_EQ(TextRows(c.text, c.width, c.rows), c.expected) << c.text << " in " << c.width;
}

}  // namespace
}  // namespace cltutor
