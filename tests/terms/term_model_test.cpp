#include <gtest/gtest.h>

#include "term_test_support.h"

namespace cltutor::testing {
namespace {

TEST(TermStore, HandsOutAThousandNodesThenRefuses) {
  FreshEngine();
  for (int i = 0; i < 1000; ++i) {
    TermNode* n = NewNode();
    ASSERT_NE(n, nullptr) << i;
    EXPECT_EQ(n->kind, TermKind::Atom);
    EXPECT_EQ(n->symbol, 0);
    EXPECT_EQ(n->functionPart, nullptr);
    n->symbol = 'x';  // a used node is never handed out again
  }
  EXPECT_FALSE(LastEngineError().has_value());
  EXPECT_FALSE(TermStoreExhausted());
  EXPECT_EQ(NewNode(), nullptr);
  ASSERT_TRUE(LastEngineError().has_value());
  EXPECT_EQ(LastEngineError()->code, 1);
  EXPECT_TRUE(TermStoreExhausted());

  InitTermStore();  // the next topic start: a thousand fresh, cleared nodes
  EXPECT_FALSE(TermStoreExhausted());
  EXPECT_EQ(FreeNodeCount(), 1000);
  TermNode* n = NewNode();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->symbol, 0);
}

TEST(TermStore, ReserveTakesNothing) {
  FreshEngine();
  EXPECT_TRUE(ReserveNodes(1000));
  EXPECT_EQ(FreeNodeCount(), 1000);
  EXPECT_FALSE(ReserveNodes(1001));
  EXPECT_TRUE(TermStoreExhausted());
  EXPECT_EQ(LastEngineError()->code, 1);
}

TEST(TermStore, ReleaseGivesBackWhatWasTakenSinceTheMark) {
  FreshEngine();
  for (int i = 0; i < 10; ++i) NewNode();
  const TermStoreMark mark = MarkTermStore();
  for (int i = 0; i < 5; ++i) NewNode();
  ReleaseTermNodes(mark);
  EXPECT_EQ(FreeNodeCount(), 990);
  // A mark above the present use changes nothing.
  for (int i = 0; i < 5; ++i) NewNode();
  const TermStoreMark higher = MarkTermStore();
  ReleaseTermNodes(mark);
  ReleaseTermNodes(higher);
  EXPECT_EQ(FreeNodeCount(), 990);
}

TEST(TermStore, AMarkFromBeforeTheStoreWasMadeAnewChangesNothing) {
  FreshEngine();
  for (int i = 0; i < 10; ++i) NewNode();
  const TermStoreMark stale = MarkTermStore();
  InitTermStore();
  ReleaseTermNodes(stale);
  EXPECT_EQ(FreeNodeCount(), 1000);
  // No node is counted as taken that was never handed out: all 1000 come.
  for (int i = 0; i < 1000; ++i) ASSERT_NE(NewNode(), nullptr) << i;
  EXPECT_FALSE(TermStoreExhausted());
}

// Once the new store's use passes the old mark, releasing it would hand out
// nodes still in use a second time.
TEST(TermStore, AMarkFromAnOldStoreNeverFreesNodesOfTheNewOne) {
  FreshEngine();
  for (int i = 0; i < 10; ++i) NewNode();
  const TermStoreMark stale = MarkTermStore();
  InitTermStore();
  for (int i = 0; i < 20; ++i) NewNode();
  ReleaseTermNodes(stale);
  EXPECT_EQ(FreeNodeCount(), 980);
}

TEST(TermStore, CompactionKeepsWhatTheTermReachesAndItsSharing) {
  FreshEngine();
  TermNode* kept = Read("ab").term;  // below the mark: stays where it is
  const TermStoreMark mark = MarkTermStore();
  Read("xyz");                          // unreached after the mark
  TermNode* term = Read("Wf(Kab)").term;
  ASSERT_EQ(ReduceStep(term).rule, 'W');  // f(Kab)(Kab), the argument shared
  term = CompactTermAbove(mark, term);
  EXPECT_EQ(Written(term), "f(Kab)(Kab)");
  // f, K, a, b, Ka, Kab, f(Kab) and the top: eight nodes right above the mark.
  EXPECT_EQ(FreeNodeCount(), kTermStoreCapacity - mark.used - 8);
  EXPECT_EQ(TermStoreIndex(term), mark.used);
  EXPECT_EQ(term->argumentPart, term->functionPart->argumentPart);
  EXPECT_EQ(Written(kept), "ab");
  EXPECT_EQ(CompactTermAbove(MarkTermStore(), kept), kept);  // nothing above: nothing moves
  EXPECT_FALSE(LastEngineError().has_value());
}

// A term read below the mark and stepped in place links its own nodes to
// new ones above it; compaction moves those and the links follow.
TEST(TermStore, CompactionRelinksTheNodesBelowItsMark) {
  FreshEngine();
  TermNode* term = Read("S(Kx)(Ky)z").term;
  const TermStoreMark mark = MarkTermStore();
  Read("abc");  // unreached, above the mark
  ASSERT_EQ(ReduceStep(term).rule, 'S');
  term = CompactTermAbove(mark, term);
  Read("pqrstuvw");  // takes the nodes given back
  EXPECT_EQ(Written(term), "Kxz(Kyz)");
}

TEST(TermStore, CompactionBetweenStepsLetsACycleRunForever) {
  FreshEngine();
  const TermStoreMark mark = MarkTermStore();
  TermNode* term = Read("WI(WI)").term;
  for (int step = 0; step < 5000; ++step) {
    ASSERT_TRUE(ReduceStep(term).Made()) << step;
    term = CompactTermAbove(mark, term);
    ASSERT_LE(kTermStoreCapacity - FreeNodeCount(), 9) << step;
  }
  EXPECT_EQ(Written(term), "WI(WI)");
  EXPECT_FALSE(LastEngineError().has_value());
  EXPECT_FALSE(TermStoreExhausted());
}

TEST(CombinatorTable, StandardEntriesNewestFirst) {
  FreshEngine();
  std::string order;
  for (const CombinatorEntry* e = FirstCombinator(); e != nullptr; e = e->next) order += e->name;
  EXPECT_EQ(order, "KIWSCB");
  const std::pair<char, int> arities[] = {{'B', 3}, {'C', 3}, {'S', 3}, {'W', 2}, {'I', 1}, {'K', 2}};
  for (auto [name, arity] : arities) {
    const CombinatorEntry* e = nullptr;
    ASSERT_TRUE(FindCombinator(name, e)) << name;
    EXPECT_EQ(e->arity, arity) << name;
  }
  const CombinatorEntry* e = nullptr;
  EXPECT_FALSE(FindCombinator('X', e));
  EXPECT_FALSE(FindCombinator('s', e));
  // The bodies share their argument atoms and the parts "ac" and "bc".
  const CombinatorEntry *s = nullptr, *c = nullptr, *b = nullptr, *i = nullptr, *k = nullptr;
  FindCombinator('S', s);
  FindCombinator('C', c);
  FindCombinator('B', b);
  FindCombinator('I', i);
  FindCombinator('K', k);
  EXPECT_EQ(s->body->functionPart, c->body->functionPart);
  EXPECT_EQ(s->body->argumentPart, b->body->argumentPart);
  EXPECT_EQ(i->body, k->body);
}

TEST(CombinatorTable, DefinitionsAreForgottenAtTheNextStart) {
  FreshEngine();
  std::string def = "Gxyz=x(yz)";
  std::uint16_t pos = 0;
  ASSERT_TRUE(DefineCombinator(def, pos));
  const CombinatorEntry* e = nullptr;
  ASSERT_TRUE(FindCombinator('G', e));
  EXPECT_EQ(FirstCombinator()->name, 'G');
  InitCombinators();
  EXPECT_FALSE(FindCombinator('G', e));
}

TEST(TermsEqual, ComparesKindSymbolAndBinder) {
  FreshEngine();
  EXPECT_TRUE(TermsEqual(nullptr, nullptr));
  TermNode* skk = Read("SKK").term;
  EXPECT_FALSE(TermsEqual(nullptr, skk));
  EXPECT_FALSE(TermsEqual(skk, nullptr));
  EXPECT_TRUE(TermsEqual(skk, Read("S K K").term));
  EXPECT_TRUE(TermsEqual(skk, Read("(SK)K").term));
  EXPECT_FALSE(TermsEqual(Read("S(KK)").term, skk));
  EXPECT_FALSE(TermsEqual(Read("S").term, skk));
  EXPECT_FALSE(TermsEqual(skk, Read("S").term));
  // A lambda's variable is no free atom of the same letter.
  EXPECT_FALSE(TermsEqual(Read("lx.x").term, Read("xx").term));
  EXPECT_FALSE(TermsEqual(Read("xx").term, Read("lx.x").term));
  EXPECT_FALSE(TermsEqual(Read("lva.x").term, Read("v(ax)").term));
  EXPECT_TRUE(TermsEqual(Read("lva.x").term, Read("lv.la.x").term));
  EXPECT_FALSE(TermsEqual(Read("SKI").term, skk));
}

}  // namespace
}  // namespace cltutor::testing
