/*
 * Finds the first redex of a term given as text, builds its contractum, and types both out as an
 * equation with a pause around each character. The search leaves the redex's arguments in shared
 * slots, and building the contractum reads them.
 */
#include "topics/step/step_hint.h"


#include "screen/screen_services.h"
#include "terms/reduction.h"
#include "topics/kit/answer_check.h"
#include "topics/kit/fields.h"

namespace cltutor {

namespace {

constexpr std::size_t kDefinitionField = 15;

void TypeChar(char ch) {
  if (ch == ')') DelayMs(kTypingPauseMs);
  WriteChar(ch);
  DelayMs(kTypingPauseMs);
}

struct FoundRedex {
  TermNode* redex = nullptr;
  const CombinatorEntry* entry = nullptr;
};

// The first redex in the search order; the argument slots then hold its
// arguments, since no other spine is walked after it.
FoundRedex FirstRedex(TermNode* term) {
  if (term == nullptr || term->kind == TermKind::Atom) return {};
  FoundRedex found;
  if (CollectArguments(term, found.redex, found.entry) == 0) return found;
  // Replaces whatever the failed attempt on this spine left in the result.
  found = FirstRedex(term->functionPart);
  if (found.redex != nullptr) return found;
  return FirstRedex(term->argumentPart);
}

}  // namespace

void TypeTerm(const TermNode* term) {
  if (term == nullptr) return;
  if (term->kind == TermKind::Atom) {
    if (term->isBinder) TypeChar('l');
    TypeChar(term->symbol);
    if (term->isBinder) TypeChar('.');
    return;
  }
  TypeTerm(term->functionPart);
  const TermNode* argument = term->argumentPart;
  // Application groups to the left, so only an argument needs parentheses: (xy)z is typed xyz, but
  // x(yz) keeps them.
  const bool parenthesised = argument != nullptr && argument->kind == TermKind::Application;
  if (parenthesised) TypeChar('(');
  TypeTerm(argument);
  if (parenthesised) TypeChar(')');
}

void ShowStepHint(std::span<const char> text) {
  // Declared first so that it outlives both terms and covers the early returns.
  const TermStoreScope nodes;
  const TermReading reading = ReadTerm(text);
  if (!reading.readable) return;
  const FoundRedex found = FirstRedex(reading.term);
  if (found.redex == nullptr) return;
  // Must run before another spine is collected, which would overwrite the argument slots.
  const TermNode* contractum = InstantiateBody(found.entry->body);

  WriteDefinitionField(*found.entry, 2, 1, kDefinitionField);
  MoveCursor(2, 2);
  TypeTerm(found.redex);
  WriteText(" = ");
  TypeTerm(contractum);
}

}  // namespace cltutor
