// An answer record as one JSON line of the log, and back. Writing goes
// through nlohmann-json, reading through simdjson's on-demand parser, which
// reads a million lines well within the report's time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "answer_log/answer_record.h"

namespace cltutor {

// The record as one JSON object, its fields in the order of AnswerRecord,
// ending with "\n". A text that is not valid UTF-8 has its faulty bytes
// replaced by U+FFFD, so the line is always valid JSON.
std::string AnswerLine(const AnswerRecord& record);

// A line of the log read: the record, or why the line was skipped.
struct AnswerLineReading {
  std::optional<AnswerRecord> record;
  std::string fault;  // empty when the line read
};

// Reads one line (without its "\n"). `line` must be followed in memory by at
// least kAnswerLinePadding readable bytes (ReadAnswerLog's buffers are);
// ParseAnswerLine copies when they are not. A line that is not one JSON
// object, lacks a field, holds one of the wrong kind, or is of a newer
// version than this reader is refused with a short reason; fields this
// version does not know are skipped.
AnswerLineReading ParsePaddedAnswerLine(std::string_view line);
AnswerLineReading ParseAnswerLine(std::string_view line);

extern const std::size_t kAnswerLinePadding;

}  // namespace cltutor
