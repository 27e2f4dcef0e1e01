// Appending to the answer log as the tutor does: each line with one write,
// under an exclusive lock of the log held for that write alone, so that the
// tutors of a lab (on several machines too, sharing the lab directory over
// NFS) never interleave or lose lines. A log that cannot be written is left
// alone from then on: the tutor goes on without it.
#pragma once

#include <string>
#include <string_view>

namespace cltutor {

class AnswerLogWriter {
 public:
  // Opens the log `path` for appending, creating it when it is missing (its
  // group may write it where the directory is group-writable). Only a
  // regular file is opened; a FIFO, a device or a directory is refused.
  explicit AnswerLogWriter(std::string path);
  ~AnswerLogWriter();
  AnswerLogWriter(const AnswerLogWriter&) = delete;
  AnswerLogWriter& operator=(const AnswerLogWriter&) = delete;

  // Appends `line` (a whole line, with its "\n"). False when it could not
  // be written whole: nothing of it stays in the log, and every later
  // Append is refused at once.
  bool Append(std::string_view line);

  bool Usable() const { return fd_ >= 0; }
  // Why the log cannot be written, as "answers.jsonl: No space left on
  // device"; empty while it can.
  const std::string& Failure() const { return failure_; }

 private:
  void Fail(int error);

  std::string path_;
  int fd_ = -1;
  std::string failure_;
};

// How long Append waits for another tutor's lock before it gives the line up.
inline constexpr unsigned kAnswerLockPatienceMs = 1000;

}  // namespace cltutor
