/*
 * Checks the written form of terms and definitions, mostly by reading it back and comparing
 * structures. Terms come from fixed texts, from a seeded random builder, or are linked by hand
 * where sharing matters. The writers go on from a position the caller owns and fill a buffer of
 * fixed size, so the tests also follow that position and the number of messages for characters
 * that did not fit. The message count is cleared just before such a write, so that it covers that
 * write alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "term_test_support.h"

namespace cltutor::testing {
namespace {

struct WriteCase {
  std::string_view text;
  std::string_view written;
};

class WriterWrites : public ::testing::TestWithParam<WriteCase> {};

// The written text may differ from the typed one in its brackets, so the second reading is
// compared by structure.
TEST_P(WriterWrites, LambdaFormReadsBackToTheSameTerm) {
  FreshEngine();
  const WriteCase& c = GetParam();
  ReadOutcome r = Read(c.text);
  ASSERT_FALSE(r.aborted);
  std::string out = Written(r.term);
  EXPECT_EQ(out, c.written);
  EXPECT_FALSE(LastEngineError().has_value());
  ReadOutcome again = Read(out);
  EXPECT_EQ(Describe(again.term), Describe(r.term));
}

// A random term of about `size` nodes: atoms, applications and lambdas, a
// lambda standing anywhere (applied, as an argument, as a body).
TermNode* RandomTerm(std::mt19937& rng, int size) {
  static constexpr std::string_view kAtoms = "SKIxyzab";
  // At size 1 or less a free atom ends the recursion.
  if (size <= 1) return MakeAtom(kAtoms[rng() % kAtoms.size()]);
  // A lambda is an application whose function part is a binder atom and whose argument part is the
  // body. The body gets a smaller size, so the recursion ends.
  if (rng() % 3 == 0) return MakeApplication(MakeAtom("xyzab"[rng() % 5], true), RandomTerm(rng, size - 1));
  // `left` lies between 1 and size - 1, so neither part is empty: size 5 splits into anything from
  // 1 + 4 to 4 + 1.
  const int left = 1 + static_cast<int>(rng() % static_cast<unsigned>(size - 1));
  return MakeApplication(RandomTerm(rng, left), RandomTerm(rng, size - left));
}

TEST(Writer, EveryTermWithLambdasReadsBackAsItself) {
  std::mt19937 rng(29);
  int checked = 0;
  for (int round = 0; round < 3000; ++round) {
    FreshEngine();
    // Sizes run from 2 to 15 in turn.
    TermNode* term = RandomTerm(rng, 2 + round % 14);
    const std::string written = Written(term);
    if (written.size() >= kWriteLimit) continue;  // cut at the line's end
    ++checked;
    ReadOutcome again = Read(written);
    ASSERT_FALSE(again.aborted) << written;
    EXPECT_TRUE(TermsEqual(again.term, term)) << written << " reads as " << Describe(again.term)
                                              << ", not " << Describe(term);
  }
  // Terms with cut texts are skipped, so this makes sure that enough were really compared.
  EXPECT_GT(checked, 2500);
}

// The body of a lambda is bracketed when it is an application or another lambda, but a single atom
// stands bare: "lxy.yx" becomes "lx.(ly.(yx))", while "lx.x" stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Terms, WriterWrites,
    ::testing::Values(WriteCase{"SKK", "SKK"}, WriteCase{"S(KS)K", "S(KS)K"},
                      WriteCase{"x(y(zu))", "x(y(zu))"}, WriteCase{"(xy)z", "xyz"},
                      WriteCase{"lxy.yx", "lx.(ly.(yx))"}, WriteCase{"lx.x", "lx.x"},
                      WriteCase{"S(lx.x)(lx.y)", "S(lx.x)(lx.y)"},
                      WriteCase{"(lx.x)y", "(lx.x)y"},  // a lambda applied to something is bracketed
                      WriteCase{"K((lbw.b)S)", "K((lb.(lw.b))S)"},
                      WriteCase{"(lx.x)(ly.y)z", "(lx.x)(ly.y)z"},
                      WriteCase{"lx.(ly.y)x", "lx.((ly.y)x)"},
                      WriteCase{"((S))((K))", "SK"}));

TEST(Writer, CutsAtTheBufferWithOneMessagePerRefusedCharacter) {
  FreshEngine();
  const std::string text = "SKKSKKSKKSKKSKKSKKSKKSKKSKKSKKSKKSK";  // 35 characters
  ReadOutcome r = Read(text);
  ASSERT_FALSE(r.aborted);
  // 31 of the 35 characters fit, and the other four give message 2 once each.
  std::string buffer(31, ' ');
  std::uint16_t pos = 0;
  ClearEngineError();
  WriteLambdaTerm(r.term, pos, buffer);
  EXPECT_EQ(pos, 31);
  EXPECT_EQ(buffer, text.substr(0, 31));
  EXPECT_EQ(EngineErrorCount(), 4u);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 2);
  EXPECT_EQ(LastEngineError()->parameter, "");
}

// The writer's own limit holds even where the buffer has room: 81 of 90 characters are written,
// nine are refused, and the blanks after them stay untouched.
TEST(Writer, LimitIs81CharactersInALargerBuffer) {
  FreshEngine();
  ReadOutcome r = Read(std::string(90, 'x'));
  std::string buffer(120, ' ');
  std::uint16_t pos = 0;
  ClearEngineError();
  WriteLambdaTerm(r.term, pos, buffer);
  EXPECT_EQ(pos, 81);
  EXPECT_EQ(buffer, std::string(81, 'x') + std::string(39, ' '));
  EXPECT_EQ(EngineErrorCount(), 9u);
}

// From position 2 of 4, a and b fill the buffer. The c is refused with one message, and pos stays
// at the end.
TEST(Writer, AppendCharGoesOnFromTheCallersPosition) {
  std::string buffer(4, ' ');
  std::uint16_t pos = 2;
  ClearEngineError();
  AppendChar('a', pos, buffer);
  AppendChar('b', pos, buffer);
  AppendChar('c', pos, buffer);
  EXPECT_EQ(buffer, "  ab");
  EXPECT_EQ(pos, 4);
  EXPECT_EQ(EngineErrorCount(), 1u);
}

TEST(Writer, HugeSharedTermCostsBoundedTime) {
  // Forty doublings: a graph of 41 nodes whose written text would have 2^40
  // atoms. The writer stops once a full line's worth was refused.
  FreshEngine();
  TermNode* t = NewNode();
  t->symbol = 'x';
  for (int i = 0; i < 40; ++i) {
    TermNode* a = NewNode();
    // New nodes are atoms, so the kind must be set before the parts count. Both parts are the same
    // node, which doubles the written text but adds only one node.
    a->kind = TermKind::Application;
    a->functionPart = t;
    a->argumentPart = t;
    t = a;
  }
  std::string buffer(81, ' ');
  std::uint16_t pos = 0;
  ClearEngineError();
  WriteLambdaTerm(t, pos, buffer);
  EXPECT_EQ(pos, 81);
  EXPECT_EQ(buffer.substr(0, 6), "xx(xx)");
  // 81 characters are written and 81 refused before the writer gives up. Without that stop it
  // would go on through the whole doubled text.
  EXPECT_EQ(EngineErrorCount(), 81u);
}

// The prefix writer returns the number of characters written. The caller needs it to cut the
// buffer, which is not shortened.
TEST(Writer, PrefixStopsAtTheBufferWithNoMessage) {
  FreshEngine();
  const TermNode* term = Read("S(Kx)(ly.yx)").term;
  std::string buffer(6, ' ');
  EXPECT_EQ(WriteLambdaPrefix(term, buffer), 6);
  EXPECT_EQ(buffer, "S(Kx)(");
  std::string wide(kWriteLimit, ' ');
  EXPECT_EQ(wide.substr(0, WriteLambdaPrefix(term, wide)), "S(Kx)(ly.(yx))");
  EXPECT_FALSE(LastEngineError().has_value());
}

// Arguments are known by position only and get their letters when written, so "Gx=Kx" comes back
// as "G a = Ka".
TEST(Writer, Definitions) {
  FreshEngine();
  const std::pair<char, std::string_view> standard[] = {
      {'B', "B abc = a(bc)"}, {'C', "C abc = acb"}, {'S', "S abc = ac(bc)"},
      {'W', "W ab = abb"},    {'I', "I a = a"},     {'K', "K ab = a"}};
  for (auto [name, text] : standard) {
    const CombinatorEntry* e = nullptr;
    ASSERT_TRUE(FindCombinator(name, e));
    std::string buffer(30, ' ');
    std::uint16_t pos = 0;
    WriteDefinition(*e, pos, buffer);
    EXPECT_EQ(buffer.substr(0, pos), text);
  }
  std::string def = "Gx=Kx";
  std::uint16_t pos = 0;
  ASSERT_TRUE(DefineCombinator(def, pos));
  const CombinatorEntry* g = nullptr;
  ASSERT_TRUE(FindCombinator('G', g));
  std::string buffer(30, ' ');
  pos = 0;
  WriteDefinition(*g, pos, buffer);
  EXPECT_EQ(buffer.substr(0, pos), "G a = Ka");
  // Writing starts again over the old text, and the substr leaves out what remains of it.
  pos = 0;
  WriteBody(g->body, pos, buffer);
  EXPECT_EQ(buffer.substr(0, pos), "Ka");
}

// Letters are given in alphabetical order, skipping constants of the body. In "Hxy=bxya" both a
// and b are taken, so x and y become c and d. In "Jxy=yxc" the constant c is in nobody's way, and
// the arguments are a and b.
TEST(Writer, ADefinitionsArgumentLettersAvoidTheConstantsOfItsBody) {
  FreshEngine();
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Gx=xa", "G b = ba"}, {"Hxy=bxya", "H cd = bcda"}, {"Jxy=yxc", "J ab = bac"}};
  for (auto [typed, written] : cases) {
    std::string def(typed);
    std::uint16_t pos = 0;
    ASSERT_TRUE(DefineCombinator(def, pos)) << typed;
    const CombinatorEntry* e = nullptr;
    ASSERT_TRUE(FindCombinator(typed.front(), e));
    std::string buffer(30, ' ');
    pos = 0;
    WriteDefinition(*e, pos, buffer);
    EXPECT_EQ(buffer.substr(0, pos), written) << typed;
  }
}

}  // namespace
}  // namespace cltutor::testing
