/*
 * Checks how texts become terms: the exact structure built, where reading stops, and which message
 * a bad text gives. Each case starts a fresh engine, reads through the support helper and compares
 * the outcome's term, error and position. The later tests push the reader to the limits of node
 * store, nesting depth and 16-bit positions, where it must refuse or stop in good order.
 */
#include <gtest/gtest.h>

#include "basics/cp866.h"
#include "term_test_support.h"

namespace cltutor::testing {
namespace {

struct ReadCase {
  std::string_view text;
  std::string_view structure;  // Describe() of the term, "none" for no term
  std::uint16_t pos;           // where the reader stops
};

class ReaderReads : public ::testing::TestWithParam<ReadCase> {};

// Describe writes each application and binder out in full, so a wrong grouping shows even where
// the usual written form would leave out the brackets.
TEST_P(ReaderReads, BuildsTheTerm) {
  FreshEngine();
  const ReadCase& c = GetParam();
  ReadOutcome r = Read(c.text);
  ASSERT_FALSE(r.aborted) << "error " << (r.error ? r.error->code : 0);
  EXPECT_FALSE(r.error.has_value());
  EXPECT_EQ(Describe(r.term), c.structure);
  EXPECT_EQ(r.pos, c.pos);
}

// A named object, because ReadCase keeps only a view of the characters and they must outlive the
// case.
const auto kCyrillic = Cp866("АБ");

// Empty brackets and blanks give no term but are no error. A NUL ends the text: "SK\0K" stops at
// 2, and its view needs the explicit length, since a plain literal would end at the NUL anyway.
INSTANTIATE_TEST_SUITE_P(
    Terms, ReaderReads,
    ::testing::Values(
        ReadCase{"SKK", "((S K) K)", 3}, ReadCase{"S(KS)K", "((S (K S)) K)", 6},
        ReadCase{"S K  K", "((S K) K)", 6}, ReadCase{"x(y(zu))", "(x (y (z u)))", 8},
        ReadCase{"lxy.yx", "(^x (^y (y x)))", 6}, ReadCase{"lx ly.yx", "(^x (^y (y x)))", 8},
        ReadCase{"lxly.yx", "(^x (^y (y x)))", 7}, ReadCase{"(lx.x)y", "((^x x) y)", 7},
        ReadCase{"lx.xy", "(^x (x y))", 5}, ReadCase{"S(lx.x)K", "((S (^x x)) K)", 8},
        ReadCase{"x(ly.y)(lz.z)", "((x (^y y)) (^z z))", 13},
        ReadCase{"S(lx.ly.x)K", "((S (^x (^y x))) K)", 11},
        ReadCase{kCyrillic.view(), "(\x80 \x81)", 2}, ReadCase{"0x9", "((0 x) 9)", 3},
        ReadCase{"()", "none", 2}, ReadCase{"   ", "none", 3}, ReadCase{"(())x", "x", 5},
        ReadCase{std::string_view("SK\0K", 4), "(S K)", 2}, ReadCase{"((S))K", "(S K)", 6}));

struct ErrorCase {
  std::string_view text;
  std::uint16_t code;
  std::string_view parameter;
  std::uint16_t pos;  // where the reader leaves pos after the error
};

class ReaderRefuses : public ::testing::TestWithParam<ErrorCase> {};

// The position depends on the error. After an invalid symbol it is just past the symbol, so "S;K"
// gives 2, while for a stray ")" it stays at the bracket, so "SK)" gives 2 as well.
TEST_P(ReaderRefuses, ShowsTheMessageAndAborts) {
  FreshEngine();
  const ErrorCase& c = GetParam();
  ReadOutcome r = Read(c.text);
  EXPECT_TRUE(r.aborted);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->code, c.code);
  EXPECT_EQ(r.error->parameter, c.parameter);
  EXPECT_EQ(r.pos, c.pos);
}

// An l right after an l is an invalid symbol, as in "ll.x". After a variable it begins a new
// lambda, so "lxl.y" fails with message 4 for the missing variable. Message 5 carries the whole
// text, trailing blanks included.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReaderRefuses,
    ::testing::Values(
        ErrorCase{"", 3, "", 1},  // an empty text reads as one NUL
        ErrorCase{"S;K", 3, ";", 2}, ErrorCase{"S=K", 3, "=", 2}, ErrorCase{"x.y", 3, ".", 2},
        ErrorCase{".x", 3, ".", 1}, ErrorCase{"S\xF0", 3, "\xF0", 2},  // Ё is no name character
        ErrorCase{"lx", 11, "", 2}, ErrorCase{"l", 11, "", 1}, ErrorCase{"lx@y", 3, "@", 3},
        ErrorCase{"lx(.y", 3, "(", 3}, ErrorCase{"l(x.x", 3, "(", 2}, ErrorCase{"ll.x", 3, "l", 2},
        ErrorCase{"l.x", 4, "", 2}, ErrorCase{"lxl.y", 4, "", 4},
        ErrorCase{"lx.", 5, "lx.", 3}, ErrorCase{"(lx.)", 5, "(lx.)", 4},
        ErrorCase{"(lx.)   ", 5, "(lx.)   ", 4},
        ErrorCase{"(SK", 14, "", 3}, ErrorCase{"((x)", 14, "", 3}, ErrorCase{"(S@K)", 3, "@", 3},
        ErrorCase{"(lx.x", 14, "", 5},
        // The end marker is the reader's own: typed, it is an invalid symbol at its place.
        ErrorCase{"SK@xyz", 3, "@", 3}, ErrorCase{"@", 3, "@", 1}, ErrorCase{"lx.x@y", 3, "@", 5},
        ErrorCase{"Slx.ly.y@z", 3, "@", 9}, ErrorCase{"S@K", 3, "@", 2},
        // A ")" without "(": the message on badly placed parentheses, pos at the ")".
        ErrorCase{"SK)", 12, "", 2}, ErrorCase{"lx.y)z", 12, "", 4}, ErrorCase{")", 12, "", 0}));

// Here the reader expects a lambda from the start, so ".x" lacks a variable (4), where ReadTerm
// calls the point an invalid symbol (3). A leading l is taken as the lambda sign, not as a
// variable.
TEST(Reader, LambdaReadDirectlyNeedsItsVariable) {
  FreshEngine();
  ReadOutcome r = Read(".x", /*lambda=*/true);
  EXPECT_TRUE(r.aborted);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->code, 4);
  EXPECT_EQ(r.pos, 1);
  r = Read("lfx.fx", true);
  EXPECT_EQ(Describe(r.term), "(^f (^x (f x)))");
}

TEST(Reader, NameCharactersReadAloneAsAtoms) {
  FreshEngine();
  std::string names;
  // Starts at 1 because NUL ends a text. One engine serves the whole loop, as the accepted
  // characters take only 125 atoms.
  for (int c = 1; c < 256; ++c) {
    const ReadOutcome r = Read(std::string(1, static_cast<char>(c)));
    if (!r.aborted && r.term != nullptr && r.term->kind == TermKind::Atom) names += static_cast<char>(c);
  }
  // l alone begins a lambda.
  std::string expected = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
  // The Cyrillic letters of code page 866 lie in two ranges, 128 to 175 and 224 to 239, with other
  // symbols between them.
  for (int c = 128; c <= 175; ++c) expected += static_cast<char>(c);
  for (int c = 224; c <= 239; ++c) expected += static_cast<char>(c);
  EXPECT_EQ(names, expected);
}

TEST(Reader, StoreRunningOutAbortsTheReading) {
  FreshEngine();
  std::string fits(500, 'x');  // 500 atoms and 499 applications
  ReadOutcome r = Read(fits);
  ASSERT_FALSE(r.aborted);
  EXPECT_EQ(FreeNodeCount(), 1);
  EXPECT_FALSE(TermStoreExhausted());

  FreshEngine();
  // 501 atoms and 500 applications need 1001 nodes, one more than the store has. The exhausted
  // mark stays set although the aborted reading gives its nodes back.
  r = Read(std::string(501, 'x'));
  EXPECT_TRUE(r.aborted);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->code, 1);
  EXPECT_EQ(r.pos, 501);
  EXPECT_TRUE(TermStoreExhausted());
}

TEST(Reader, DeepNestingIsRefusedNotOverflowed) {
  FreshEngine();
  // The text itself is level 1, so 998 brackets reach level 999, still within the limit of 1000.
  // Brackets take no nodes, and only the x does.
  std::string deep = std::string(998, '(') + "x" + std::string(998, ')');
  ReadOutcome r = Read(deep);
  ASSERT_FALSE(r.aborted);
  EXPECT_EQ(Describe(r.term), "x");

  FreshEngine();
  r = Read(std::string(100000, '('));
  EXPECT_TRUE(r.aborted);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.error->code, 1);
  EXPECT_EQ(r.pos, 1000);  // after the 1000th "(", which would open level 1001

  FreshEngine();
  std::string lambdas;
  // Lambdas nest without brackets, each body inside the one before, so a long row of them must be
  // refused as well.
  for (int i = 0; i < 50000; ++i) lambdas += "lx.";
  r = Read(lambdas + "x");
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.error->code, 1);
}

TEST(Reader, LongTextsStopAtTheLastPosition) {
  FreshEngine();
  // Positions are 16-bit: a text beyond 65535 characters is read up to there.
  std::string text(70000, ' ');
  // The x stands before the last position that can be reached, so the term is still read in full
  // and only blanks are left out.
  text[10] = 'x';
  ReadOutcome r = Read(text);
  ASSERT_FALSE(r.aborted);
  EXPECT_EQ(Describe(r.term), "x");
  EXPECT_EQ(r.pos, 65535);
}

}  // namespace
}  // namespace cltutor::testing
