// Injected file faults, for tests: the file facility can be made to fail its
// n-th operation as if the system had refused it, and it lists the
// operations it makes meanwhile, so that a test can make each of them fail in
// turn and know which one it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cltutor {

enum class FileOperation : std::uint8_t { Open, Read, Write, Flush, Close, Create, Erase, Rename };

// "Open", "Read", "Write", "Flush", "Close", "Create", "Erase", "Rename": the
// operation's word in a stop message.
std::string_view FileOperationName(FileOperation operation);

struct FileOperationRecord {
  FileOperation operation;
  std::string name;  // the file's name as the message gives it
  friend bool operator==(const FileOperationRecord&, const FileOperationRecord&) = default;
};

// While a plan lives, the facility counts its operations from 1 and lists
// them; operation number `failAt` (0: none) fails with the errno value
// `error`, the file left as a refused operation leaves it. One plan at a time.
class FileFaultPlan {
 public:
  explicit FileFaultPlan(std::uint32_t failAt = 0, int error = 0);
  ~FileFaultPlan();
  FileFaultPlan(const FileFaultPlan&) = delete;
  FileFaultPlan& operator=(const FileFaultPlan&) = delete;

  // The operations made so far, the failed one included.
  const std::vector<FileOperationRecord>& Operations() const;
};

// Called by the facility at the start of every operation: lists it under a
// plan and tells whether it is the one to fail, errno then set to the plan's
// error.
bool FileFaultDue(FileOperation operation, std::string_view name);

}  // namespace cltutor
