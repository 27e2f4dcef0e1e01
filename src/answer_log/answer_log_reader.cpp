#include "answer_log/answer_log_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "answer_log/answer_json.h"
#include "files/owned_descriptor.h"

namespace cltutor {

namespace {

constexpr std::size_t kChunk = 1 << 20;

void Skip(AnswerLogReading& reading, const std::string& path, std::size_t line, std::string fault) {
  ++reading.skipped;
  if (reading.skippedLines.size() < kSkippedLinesNamed)
    reading.skippedLines.push_back({path, line, std::move(fault)});
}

}  // namespace

namespace {

// What the reader does with each line it meets.
struct LineTaker {
  const std::string& path;
  const std::function<void(AnswerRecord&& record)>& take;
  const RawLineTest& accepts;
  AnswerLogReading& reading;

  void operator()(std::string_view line, bool torn) const {
    ++reading.lines;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (torn) {
      Skip(reading, path, reading.lines, "torn (no line end)");
      return;
    }
    if (accepts && !accepts(line)) return;
    AnswerLineReading parsed = ParsePaddedAnswerLine(line);
    if (!parsed.record) {
      Skip(reading, path, reading.lines, std::move(parsed.fault));
      return;
    }
    ++reading.records;
    take(std::move(*parsed.record));
  }
};

// Hands the whole lines of buffer[0, held) to `taker` and the rest, at the
// end of the file, as a torn one; returns where the unread tail begins.
std::size_t TakeLines(const std::vector<char>& buffer, std::size_t held, bool ended, const LineTaker& taker) {
  std::size_t start = 0;
  while (const void* end = std::memchr(buffer.data() + start, '\n', held - start)) {
    const auto stop = static_cast<std::size_t>(static_cast<const char*>(end) - buffer.data());
    taker(std::string_view(buffer.data() + start, stop - start), false);
    start = stop + 1;
  }
  if (ended && start < held) {
    taker(std::string_view(buffer.data() + start, held - start), true);
    start = held;
  }
  return start;
}

}  // namespace

AnswerLogReading ReadAnswerLog(const std::string& path,
                               const std::function<void(AnswerRecord&& record)>& take,
                               const RawLineTest& accepts) {
  AnswerLogReading reading;
  const OwnedDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    reading.failure = path + ": " + std::strerror(errno);
    return reading;
  }
  if (const int flags = ::fcntl(fd.Get(), F_GETFL); flags >= 0)
    ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  const LineTaker taker{path, take, accepts, reading};
  // The buffer holds the unread tail of the last chunk, then the next chunk,
  // then the padding the parser may read past a line.
  std::vector<char> buffer(kChunk + kAnswerLinePadding);
  std::size_t held = 0;
  for (bool ended = false; !ended;) {
    if (buffer.size() - kAnswerLinePadding - held < kChunk / 2)
      buffer.resize(buffer.size() * 2);  // a line longer than the chunk
    const ssize_t got = ::read(fd.Get(), buffer.data() + held, buffer.size() - kAnswerLinePadding - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reading.failure = path + ": " + std::strerror(errno);
      return reading;
    }
    ended = got == 0;
    held += static_cast<std::size_t>(got);
    const std::size_t start = TakeLines(buffer, held, ended, taker);
    std::memmove(buffer.data(), buffer.data() + start, held - start);
    held -= start;
  }
  return reading;
}

RawLineTest StudentLineTest(std::string_view name) {
  // The writer puts "name":"..." as nlohmann-json writes the text.
  const std::string key = "\"name\":" + nlohmann::json(std::string(name)).dump(-1, ' ', false,
                              nlohmann::json::error_handler_t::replace);
  return [key](std::string_view line) { return line.find(key) != std::string_view::npos; };
}

std::vector<AnswerRecord> ReadStudentAnswers(const std::string& path, std::string_view name,
                                             AnswerLogReading* reading) {
  std::vector<AnswerRecord> records;
  const AnswerLogReading read = ReadAnswerLog(
      path,
      [&](AnswerRecord&& record) {
        if (record.name == name) records.push_back(std::move(record));
      },
      StudentLineTest(name));
  if (reading != nullptr) *reading = read;
  return records;
}

}  // namespace cltutor
