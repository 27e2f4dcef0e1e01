/*
 * Turns an answer record into one line of JSON text and reads such a line back into a record or a
 * reason for refusing it. Reading makes a single forward pass: each field is matched against two
 * tables, stored in the record and marked in a bit mask. Version and completeness are judged from
 * the record and the mask after the pass, so the order of fields in a line does not matter. A new
 * field needs its writer entry, a bit and a table row, and a number also needs a case in
 * SetNumber.
 */
#include "answer_log/answer_json.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace cltutor {

// Lets code that fills buffers, such as ReadAnswerLog, reserve the parser's padding without
// including simdjson.
const std::size_t kAnswerLinePadding = simdjson::SIMDJSON_PADDING;

std::string AnswerLine(const AnswerRecord& record) {
  // ordered_json keeps the fields in the order given here; plain nlohmann::json would sort them by
  // key.
  nlohmann::ordered_json line = {
      {"v", record.v},
      {"time", record.time},
      {"run", record.run},
      {"name", record.name},
      {"lang", record.lang},
      {"topic", record.topic},
      {"mode", record.mode},
      {"exercise", record.exercise},
      {"combinator", record.combinator},
      {"attempt", record.attempt},
      {"answer", record.answer},
      {"verdict", record.verdict},
      {"category", record.category},
      {"explanation", record.explanation},
      {"hints", record.hints},
      {"points", record.points},
      {"ms", record.ms},
  };
  // An empty kind leaves out all four fields, and they read back as their defaults.
  if (!record.kind.empty()) {
    line["kind"] = record.kind;
    line["level"] = record.level;
    line["target"] = record.target;
    line["item"] = record.item;
  }
  // The compact form matters: StudentLineTest searches the raw line for "name": followed at once
  // by the quoted name, dumped with these same settings. Line breaks inside a text are escaped, so
  // the only real one is the "\n" added here.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {

// Which fields a line has given, by bit.
enum Field : std::uint32_t {
  kV = 1u << 0, kTime = 1u << 1, kRun = 1u << 2, kName = 1u << 3, kLang = 1u << 4,
  kTopic = 1u << 5, kMode = 1u << 6, kExercise = 1u << 7, kCombinator = 1u << 8,
  kAttempt = 1u << 9, kAnswer = 1u << 10, kVerdict = 1u << 11, kCategory = 1u << 12,
  kExplanation = 1u << 13, kHints = 1u << 14, kPoints = 1u << 15, kMs = 1u << 16,
  kKind = 1u << 17, kLevel = 1u << 18, kTarget = 1u << 19, kItem = 1u << 20,
};
// A field outside this mask may be absent, and the record then keeps its default, such as 0 for
// hints.
constexpr std::uint32_t kRequired = kV | kTime | kRun | kName | kLang | kTopic | kMode | kExercise |
                                    kAttempt | kAnswer | kVerdict;

struct TextField {
  std::string_view key;
  Field bit;
  std::string AnswerRecord::*member;
};
constexpr TextField kTextFields[] = {
    {"time", kTime, &AnswerRecord::time},         {"run", kRun, &AnswerRecord::run},
    {"name", kName, &AnswerRecord::name},         {"lang", kLang, &AnswerRecord::lang},
    {"topic", kTopic, &AnswerRecord::topic},      {"mode", kMode, &AnswerRecord::mode},
    {"exercise", kExercise, &AnswerRecord::exercise},
    {"combinator", kCombinator, &AnswerRecord::combinator},
    {"answer", kAnswer, &AnswerRecord::answer},   {"verdict", kVerdict, &AnswerRecord::verdict},
    {"category", kCategory, &AnswerRecord::category},
    {"explanation", kExplanation, &AnswerRecord::explanation},
    {"kind", kKind, &AnswerRecord::kind},         {"target", kTarget, &AnswerRecord::target},
};

// Holds no member pointer, unlike TextField, because ms is 64 bits wide and the other numbers are
// int; SetNumber picks the member by bit.
struct NumberField {
  std::string_view key;
  Field bit;
};
constexpr NumberField kNumberFields[] = {
    {"v", kV}, {"attempt", kAttempt}, {"hints", kHints}, {"points", kPoints}, {"ms", kMs},
    {"level", kLevel}, {"item", kItem}};

AnswerLineReading Refused(std::string fault) { return {std::nullopt, std::move(fault)}; }

void SetNumber(AnswerRecord& record, Field bit, std::int64_t value) {
  // Clamps instead of wrapping: a v of 4294967297 would wrap to 1 and pass as a known version, but
  // becomes 2147483647 and is refused as newer.
  const auto narrow = [value] {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  };
  switch (bit) {
    case kV: record.v = narrow(); break;
    case kAttempt: record.attempt = narrow(); break;
    case kHints: record.hints = narrow(); break;
    case kPoints: record.points = narrow(); break;
    case kMs: record.ms = value; break;
    case kLevel: record.level = narrow(); break;
    case kItem: record.item = narrow(); break;
    default: break;
  }
}

}  // namespace

namespace {

// Takes one field into the record; a fault, or none. A field this version
// does not know is passed over.
template <typename FieldResult>
std::optional<std::string> TakeField(FieldResult& field, AnswerRecord& record, std::uint32_t& seen) {
  std::string_view key;
  if (field.unescaped_key().get(key)) return "not JSON";
  for (const TextField& text : kTextFields) {
    if (key != text.key) continue;
    std::string_view value;
    if (field.value().get_string().get(value)) return "\"" + std::string(key) + "\" is not a text";
    // Copies the text, since the view points into the parser's buffer, which the next line reuses.
    // A repeated key overwrites the earlier value.
    record.*text.member = value;
    seen |= text.bit;
    return std::nullopt;
  }
  for (const NumberField& number : kNumberFields) {
    if (key != number.key) continue;
    std::int64_t value = 0;
    // Refuses 1.5, a quoted "3", null and integers that do not fit in 64 bits.
    if (field.value().get_int64().get(value)) return "\"" + std::string(key) + "\" is not a whole number";
    SetNumber(record, number.bit, value);
    seen |= number.bit;
    return std::nullopt;
  }
  // The value is left unread; the object's iterator steps over it on the way to the next field.
  return std::nullopt;
}

// The first required field the line lacks, as a fault; none when it has them all.
std::optional<std::string> MissingField(std::uint32_t seen) {
  // Texts are checked before numbers, so {} is reported as lacking "time", not "v".
  for (const TextField& text : kTextFields)
    if ((kRequired & text.bit) != 0 && (seen & text.bit) == 0) return "no \"" + std::string(text.key) + "\"";
  for (const NumberField& number : kNumberFields)
    if ((kRequired & number.bit) != 0 && (seen & number.bit) == 0) return "no \"" + std::string(number.key) + "\"";
  return std::nullopt;
}

}  // namespace

AnswerLineReading ParsePaddedAnswerLine(std::string_view line) {
  // One parser for the thread: it keeps its buffers from line to line.
  thread_local simdjson::ondemand::parser parser;
  simdjson::ondemand::document document;
  // The third argument promises the parser the padding behind the line; nothing here can check it,
  // so it rests on the caller.
  if (parser.iterate(line.data(), line.size(), line.size() + simdjson::SIMDJSON_PADDING).get(document))
    return Refused("not JSON");
  simdjson::ondemand::object object;
  if (document.get_object().get(object)) return Refused("not a JSON object");
  AnswerRecord record;
  std::uint32_t seen = 0;
  for (auto field : object) {
    // The on-demand parser finds many syntax errors only as it advances, so a line can still fail
    // here after iterate succeeded.
    if (field.error()) return Refused("not JSON");
    if (auto fault = TakeField(field, record, seen)) return Refused(std::move(*fault));
  }
  // Anything after the object (two records run together, say) is not a line.
  if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return Refused("not one JSON object");
  // Comes before the check for missing fields, so that a newer line without some field required
  // here is reported by its version.
  if ((seen & kV) != 0 && record.v > kAnswerLogVersion)
    return Refused("version " + std::to_string(record.v) + " is newer than this reader");
  if (auto missing = MissingField(seen)) return Refused(std::move(*missing));
  // Catches 0 and negative versions; v is known to be present by now, so its default of 1 cannot
  // stand in for a missing one.
  if (record.v < 1) return Refused("version " + std::to_string(record.v) + " is not known");
  return {std::move(record), {}};
}

AnswerLineReading ParseAnswerLine(std::string_view line) {
  const simdjson::padded_string padded(line);
  // The view covers only the line's own length, with the padding lying behind it. The copy may go
  // when this returns, because the record owns its texts.
  return ParsePaddedAnswerLine(std::string_view(padded.data(), line.size()));
}

}  // namespace cltutor
