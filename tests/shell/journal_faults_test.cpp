// Every file operation of ShowJournal and RecordResult made to fail in turn:
// the stop message names the file, the error text and the operation, and
// "lab.txt" is afterwards the old journal or the new one, whole.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_access.h"
#include "files/file_faults.h"
#include "screen/screen_services.h"
#include "screen/scripted_console.h"
#include "shell/journal.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

const std::string kOldJournal = "Anna       30\r\nBoris      20\r\nVera       10\r\n";
const std::string kNewJournal = "Anna       30\r\nIvan       25\r\nBoris      20\r\nVera       10\r\n";
constexpr std::array kErrors = {EIO, ENOSPC, EACCES, EMFILE, EBADF, ENOENT};

void Record() { RecordResult({'I', 'v', 'a', 'n'}, 25); }

void Show() {
  ScriptedConsole console;
  StartScreen(console);
  ShowJournal();
  StopScreen();
}

// The operations of one run without a fault.
std::vector<FileOperationRecord> OperationsOf(void (*action)()) {
  ScratchDirectory dir;
  WriteFileBytes("lab.txt", kOldJournal);
  FileFaultPlan plan;
  action();
  return plan.Operations();
}

struct Faulted {
  const char* name;
  void (*action)();
  std::vector<std::string> kinds;  // the operations expected among them
};

class JournalFaults : public ::testing::TestWithParam<Faulted> {};

TEST_P(JournalFaults, EachOperationFailingLeavesAWholeJournal) {
  const Faulted& f = GetParam();
  const std::vector<FileOperationRecord> operations = OperationsOf(f.action);
  std::vector<std::string> kinds;
  for (const auto& op : operations) {
    const std::string kind(FileOperationName(op.operation));
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, f.kinds);
  for (std::uint32_t n = 1; n <= operations.size(); ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    ScratchDirectory dir;
    WriteFileBytes("lab.txt", kOldJournal);
    const int error = kErrors[n % kErrors.size()];
    {
      FileFaultPlan plan(n, error);
      const FileOperationRecord& failed = operations[n - 1];
      EXPECT_EQ(StopMessage(f.action),
                FileErrorMessage(failed.name, error, FileOperationName(failed.operation)));
      EXPECT_EQ(plan.Operations().size(), n);
    }
    ASSERT_TRUE(std::filesystem::exists("lab.txt"));
    const std::string journal = FileBytes("lab.txt");
    EXPECT_TRUE(journal == kOldJournal || journal == kNewJournal) << journal;
    // Nothing is in the way of the next recording.
    EXPECT_EQ(StopMessage(Record), "");
    EXPECT_FALSE(std::filesystem::exists("fikt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, JournalFaults,
    ::testing::Values(Faulted{"ShowJournal", Show, {"Open", "Read", "Close"}},
                      Faulted{"RecordResult", Record, {"Open", "Read", "Create", "Write", "Flush", "Close", "Rename"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace cltutor
