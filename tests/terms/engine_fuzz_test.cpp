// Random texts over the reader's symbols: nothing may crash, and what reads
// must write back, reduce and abstract consistently.
#include <gtest/gtest.h>

#include <random>

#include "term_test_support.h"
#include "terms/abstraction.h"

namespace cltutor::testing {
namespace {

// Follows both parts of an application down to its atoms, where the binder mark sits. An absent
// term has none. Shared subterms are visited once for each path that leads to them.
bool HasBinder(const TermNode* t) {
  if (t == nullptr) return false;
  if (t->kind == TermKind::Atom) return t->isBinder;
  return HasBinder(t->functionPart) || HasBinder(t->argumentPart);
}

// Texts over the reader's symbols, some with a symbol no term has; each
// character may end the text instead, so that short texts, which read more
// often, are common.
std::string RandomText(std::mt19937& rng) {
  static constexpr std::string_view kAlphabet = "SKIBCWxyzfllll((((()))).... =;";
  std::uniform_int_distribution<int> length(0, 30);
  // The upper bound is inclusive, so two of the values, size() and size() + 1, lie past the
  // alphabet and end the text.
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() + 1);
  std::string text;
  for (int n = length(rng); n > 0; --n) {
    const std::size_t at = pick(rng);
    if (at >= kAlphabet.size()) break;
    text += kAlphabet[at];
  }
  return text;
}

// Steps the term in place until the operation makes no more steps. NoStep promises that no binder
// is left, while any other refusal, such as a full store, ends the run with nothing to check.
void Abstracts(TermNode* term, StepOperation step) {
  for (int i = 0; i < 400; ++i) {
    std::string before = Written(term);
    const StepResult result = step(term);
    if (!result.Made()) {
      if (result.outcome == StepOutcome::NoStep) {
        EXPECT_FALSE(HasBinder(term)) << before;
      }
      return;
    }
    std::string after = Written(term);
    // Texts cut at the limit can be equal although the terms differ, so only whole ones are
    // compared.
    if (before.size() < kWriteLimit && after.size() < kWriteLimit) {
      EXPECT_NE(before, after);
    }
  }
  ADD_FAILURE() << "abstraction did not end";
}

TEST(EngineFuzz, RandomTextsReadWriteReduceAndAbstract) {
  std::mt19937 rng(20240611);
  FreshEngine();
  int read = 0;
  for (int round = 0; round < 20000; ++round) {
    // Terms of earlier rounds stay in the store, so it is made anew before it runs low.
    if (FreeNodeCount() < 300) FreshEngine();
    std::string text = RandomText(rng);
    ReadOutcome r = Read(text);
    if (r.aborted) {
      ASSERT_TRUE(r.error.has_value()) << text;
      EXPECT_GE(r.error->code, 1) << text;
      EXPECT_LE(r.error->code, 14) << text;
      // An empty text reads as one NUL and leaves pos at 1, hence the max.
      EXPECT_LE(r.pos, std::max<std::size_t>(text.size(), 1)) << text;
      continue;
    }
    ++read;
    if (r.term == nullptr) continue;
    if (const std::string written = Written(r.term); written.size() < kWriteLimit) {
      ReadOutcome again = Read(written);
      ASSERT_FALSE(again.aborted) << text << " -> " << written;
      EXPECT_TRUE(TermsEqual(again.term, r.term)) << text << " -> " << written;
    }
    // ReduceStep rewrites r.term in place, so the copy for abstraction must be read before the
    // reduction starts. The same holds for the second copy below.
    TermNode* copy = Read(Written(r.term)).term;
    // The bound is needed because some terms, such as WWW, reduce for ever.
    for (int i = 0; i < 20 && ReduceStep(r.term).Made(); ++i) Written(r.term);
    if (copy != nullptr) {
      TermNode* second = Read(Written(copy)).term;
      Abstracts(copy, AbstractStepIKS);
      if (second != nullptr) Abstracts(second, AbstractStepIBCS);
    }
  }
  EXPECT_GT(read, 1000);  // the alphabet gives readable texts often enough
}

TEST(EngineFuzz, RandomDefinitionsNeverCorruptTheTable) {
  std::mt19937 rng(7);
  FreshEngine();
  for (int round = 0; round < 5000; ++round) {
    if (FreeNodeCount() < 200) FreshEngine();
    std::string text = "G" + RandomText(rng);
    // Puts "=" after the name and two characters, so "Gxyz" becomes "Gxy=z". The min keeps the
    // place inside a shorter text, where insert would throw.
    if (round % 3 == 0) text.insert(std::min<std::size_t>(text.size(), 3), "=");
    std::uint16_t pos = 0;
    bool added = false;
    try {
      added = DefineCombinator(text, pos);
    } catch (const AnswerPointJump&) {
    }
    const CombinatorEntry* g = nullptr;
    // After a jump `added` is still false, so G must be in the table exactly when the call
    // returned true.
    EXPECT_EQ(FindCombinator('G', g), added) << text;
    if (added) {
      EXPECT_GE(g->arity, 1);
      EXPECT_LE(g->arity, kMaxArity);
      std::string buffer(kWriteLimit, ' ');
      std::uint16_t out = 0;
      WriteDefinition(*g, out, buffer);
      // Forgets G again, or the next round's definition would be refused as a duplicate.
      InitCombinators();
    }
  }
}

}  // namespace
}  // namespace cltutor::testing
