// The topics of the lesson, one row each, in the order the topic menu offers
// them; a row's number is its place in the table.
#pragma once

#include <cstdint>
#include <span>

#include "topics/kit/topic_row.h"

namespace cltutor {

std::span<const TopicRow> TopicRows();
// The row of `number`; a number outside the table is a programming error
// (std::out_of_range).
const TopicRow& TopicRowOf(std::uint16_t number);

}  // namespace cltutor
