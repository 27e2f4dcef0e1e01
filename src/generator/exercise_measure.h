// Verifying a drawn exercise with the engine and measuring its features: the
// text is read as the topic reads it, every step is made by the engine, and
// every text the topic would show must fit its field. Nothing here draws.
//
// Each call uses the current store above a mark it gives back, shows no
// engine message, and needs the six standard combinators in the table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/generated_exercise.h"

namespace cltutor {

// The term's lambda form as the writer writes it; empty for no term, and
// longer than the field of any topic when the line cuts it.
std::string WrittenTerm(const TermNode* term);
// True when the node is a redex: a combinator of the table applied to
// exactly as many arguments as it takes.
bool IsRedexNode(const TermNode* node);
// Some node of the term is a redex.
bool HoldsRedex(const TermNode* term);
// Cyrillic look-alike of a Latin letter (CP866); 0 when it has none.
char LookalikeOf(char latin);

// The measured exercise, its answer as the engine computes it; nothing when
// a text does not read, does not fit, or the steps fail a bound.
std::optional<GeneratedExercise> MeasureParens(std::string_view task, std::string_view fullForm,
                                               std::string_view start);
std::optional<GeneratedExercise> MeasureStep(char combinator, std::string_view redex);
std::optional<GeneratedExercise> MeasureReduce(std::string_view term);
std::optional<GeneratedExercise> MeasureAbstraction(ExerciseKind kind, std::string_view lambdaTerm);

}  // namespace cltutor
