// Naming the mistake in an answer to one step: a category, tested in a fixed
// order, and what its explanation needs, and the explanation itself.
//
// A diagnosis changes no term, leaves the store as it found it (a copy it
// steps lies above a mark, is taken only when the nodes are free, and goes
// back), shows no engine message, and bounds every search: the steps it
// takes, the redexes and lambdas it tries, and the node visits of all its
// comparisons. A search that runs out of its bound finds nothing; when one
// that comes before a later category could not finish, the answer is
// Unknown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basics/language.h"
#include "basics/text_rows.h"
#include "terms/term_model.h"

namespace cltutor {

enum class StepKind : std::uint8_t {
  Reduction,         // one weak reduction step, leftmost-outermost
  AbstractionIKS,    // one bracket abstraction step over I, K, S
  AbstractionIBCS,   // the same over I, B, C, S
  Parenthesisation,  // the same term, written with its parentheses
};

// In the order they are tested; Right comes first and Unknown last.
enum class Mistake : std::uint8_t {
  Right,         // the answer is the term expected
  NoStep,        // the answer is the term before the step
  Lookalike,     // right once a Cyrillic look-alike letter is read as its Latin letter, or back
  Parentheses,   // the expected letters in their order, grouped otherwise
  SeveralSteps,  // what 2 to 4 steps give, or the end of all the steps
  OtherRedex,    // a right step of another redex than the leftmost-outermost one
  OtherLambda,   // a right step of another lambda than the innermost, rightmost one
  SharedCopy,    // one copy contracted of a redex shared in several places
  Renamed,       // abstraction: the step or the task with its bound variable renamed
  BehavesLike,   // a combination replaced by the combinator it acts as
  Reduced,       // abstraction: a redex contracted where a lambda was to be taken
  Eta,           // lx.Px taken to P, at once or after a step: the basis has no eta rule
  LostLambda,    // abstraction: the lambda left off a part of an S, B or C step
  KRuleMissed,   // abstraction: lx.M with no x in M answered as M
  WrongRule,     // the right redex or lambda, rebuilt by another rule
  NotEqual,      // the answer's normal form differs from the task's
  Unknown,       // wrong in a way none of these names
};

// How the rule due was misused when no other rule explains the answer:
// Dropped names an argument the answer lacks; Repeated one doubled in place
// of another, Kept one kept in place of another, Reordered two swapped;
// Other a use that none of these describes.
enum class ArgumentFault : std::uint8_t { None, Reordered, Dropped, Repeated, Kept, Other };

// What an answer whose normal form differs did to the term: a part outside
// the redex lost, doubled or moved, an argument taken beyond the
// combinator's own, a part of the contractum lost.
enum class Cause : std::uint8_t { None, OutsideLost, OutsideDoubled, OutsideMoved, ExtraArgument, PartLost };

// Where the lambda's variable x stands in the body, which decides the
// abstraction rule; told when an answer follows another rule.
enum class RuleCondition : std::uint8_t {
  None,
  BodyIsVariable,     // the body is x: I
  BodyNotVariable,    // the body is another atom: K
  VariableInBody,     // over I, K, S: x in the body PQ: S
  VariableNotInBody,  // no x in the body: K
  VariableInPOnly,    // over I, B, C, S: x in P only: C
  VariableInQOnly,    // x in Q only: B
  VariableInBoth,     // x in P and in Q: S
  NotInBasis,         // the answer's B or C over I, K, S
};

// The longest redex or lambda a diagnosis names; a longer one is named by
// its head and as many of its first arguments as fit, then kTermCut.
inline constexpr std::size_t kSubjectWidth = 16;
// The mark after a term cut short: no character of a term, nor a letter.
inline constexpr char kTermCut = '~';
// The longest explanation, in characters.
inline constexpr std::size_t kExplanationWidth = 34;

struct Diagnosis {
  StepKind kind = StepKind::Reduction;
  Mistake mistake = Mistake::Unknown;
  char rule = 0;  // the rule of the step due: its combinator, or its abstraction rule
  // OtherRedex and SharedCopy: the redex to contract; OtherLambda: the lambda
  // to take first; BehavesLike: the combination; Reduced: the redex
  // contracted; KRuleMissed: the term the K rule gives; WrongRule with
  // ArgumentFault::Other: what the rule gives; Parentheses: the group that
  // differs. In lambda form (CP866), cut as kSubjectWidth says.
  std::string subject;
  char typed = 0;  // Lookalike: the first letter typed ...
  char meant = 0;  // ... and the letter it stands for
  std::string typedLetters;  // Lookalike: each letter typed, left to right (at most 4) ...
  std::string meantLetters;  // ... and the ones they stand for
  // Parentheses, where no group can be named: the first letter where the
  // grouping differs, as which use of its symbol it is (1 = the first, bound
  // letters not counted); 0 when that lies beyond a line.
  std::uint16_t letter = 0;
  char letterSymbol = 0;
  bool letterRepeats = false;  // the symbol stands more than once
  bool groupMissing = false;  // Parentheses: `subject` is a group of the term the answer lacks;
                              // else one the answer has in excess (when `subject` is set)
  std::uint16_t steps = 0;  // SeveralSteps: how many
  bool wholeWay = false;    // SeveralSteps: the answer is where the steps end
  std::string stepRules;    // SeveralSteps: the rules of the steps, first to last
  char otherRule = 0;       // WrongRule: the rule the answer follows; 0 when it misuses the rule due
  ArgumentFault argumentFault = ArgumentFault::None;  // WrongRule, otherRule 0 (reduction)
  std::uint16_t argument = 0;                         // the argument at fault: 1 = a
  // The parts of the task an explanation names, as written (cut as
  // `subject`): WrongRule's argument at fault and the one it took the
  // place of; NotEqual's part; Renamed's letter typed.
  std::string first;
  std::string second;
  bool firstLost = false;  // `first` is said to be missing from the answer
  Cause cause = Cause::None;                      // NotEqual
  RuleCondition condition = RuleCondition::None;  // WrongRule in an abstraction
  char variable = 0;                              // the variable of the lambda
  std::uint16_t lambdaParts = 0;  // LostLambda: 1 the first part, 2 the second, 3 both
  bool afterStep = false;         // Eta: taken after a right step
};

// `before` the term before the step, `expected` the term the step gives (the
// same term for a parenthesisation, and when there is no step to make),
// `answer` the student's term. None of them is changed.
Diagnosis Diagnose(StepKind kind, const TermNode* before, const TermNode* expected,
                   const TermNode* answer);
// The same for an answer as typed (CP866, blanks allowed). It is read
// quietly above a mark given back at the end; a text that does not read, or
// that the free nodes could not hold, is Unknown.
Diagnosis DiagnoseText(StepKind kind, const TermNode* before, const TermNode* expected,
                       std::string_view answer);

// The category's name: "right", "no-step", ..., "not-equal", "unknown".
std::string_view MistakeName(Mistake mistake);
// A term written in lambda form, or a written term, cut to `width`: its
// head and as many whole items after it as fit, then kTermCut; empty when
// not even the head fits. A text already cut is cut again from its items.
std::string NameOfTerm(const TermNode* term, std::size_t width);
std::string CutTermText(std::string_view text, std::size_t width);
// The explanation in the language, CP866, at most kExplanationWidth
// characters; it breaks into two lines of 26 at a blank (WrapExplanation).
std::string ExplainDiagnosis(const Diagnosis& diagnosis, Language language);
// The text broken at blanks into lines of at most `width` characters; a word
// longer than a line is cut.
std::vector<std::string> WrapExplanation(std::string_view text, std::size_t width);

}  // namespace cltutor
