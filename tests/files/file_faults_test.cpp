// The facility made to fail its n-th operation: each kind of operation stops
// with the file's name, the error text and its own word, leaves the file as
// a refused operation would, and the operations are listed in order.
#include "files/file_faults.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_access.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;

// Writes "new" through a temporary file: every kind of operation once.
void ReplaceThroughTemporary() {
  TextFile old = TextFile::Open("old");
  std::array<char, 8> line{};
  old.ReadLine(line);
  old.Close();
  TextFile file = TextFile::Create("tmp");
  file.WriteText("abcdef");
  file.WriteLineEnd();
  file.Flush();
  file.Close();
  EraseFile("old");
  RenameFile("tmp", "new");
}

TEST(FileFaults, OperationsAreListedInOrder) {
  ScratchDirectory dir;
  WriteFileBytes("old", "x\r\n");
  FileFaultPlan plan;
  ReplaceThroughTemporary();
  using enum FileOperation;
  const std::vector<FileOperationRecord> expected = {
      {Open, "old"},  {Read, "old"},  {Close, "old"}, {Create, "tmp"}, {Write, "tmp"},
      {Write, "tmp"}, {Flush, "tmp"}, {Close, "tmp"}, {Erase, "old"},  {Rename, "tmp"}};
  EXPECT_EQ(plan.Operations(), expected);
  EXPECT_EQ(FileBytes("new"), "abcdef\r\n");
}

struct FaultCase {
  std::uint32_t failAt;
  int error;
  const char* message;
  // What the directory holds afterwards: names and contents, absent ones "-".
  std::string old, tmp, result;
};

TEST(FileFaults, EachOperationFailsInTurn) {
  const std::vector<FaultCase> cases = {
      {1, ENOENT, "old : file not found (Open)", "x\r\n", "-", "-"},
      {2, EIO, "old : MSDOS error # 05 (Read)", "x\r\n", "-", "-"},
      {3, EBADF, "old : invalid handle (Close)", "x\r\n", "-", "-"},
      {4, EACCES, "tmp : access denied (Create)", "x\r\n", "-", "-"},
      {5, ENOSPC, "tmp : disk full (Write)", "x\r\n", "abc", "-"},  // half of "abcdef"
      {6, ENOSPC, "tmp : disk full (Write)", "x\r\n", "abcdef\r", "-"},
      {7, EIO, "tmp : MSDOS error # 05 (Flush)", "x\r\n", "abcdef\r\n", "-"},
      {8, EIO, "tmp : MSDOS error # 05 (Close)", "x\r\n", "abcdef\r\n", "-"},
      {9, EBUSY, "old : current directory (Erase)", "x\r\n", "abcdef\r\n", "-"},
      {10, EXDEV, "tmp : different device (Rename)", "-", "abcdef\r\n", "-"},
      {11, EIO, "", "-", "-", "abcdef\r\n"},  // there is no eleventh operation
  };
  const auto contents = [](const char* name) {
    return std::filesystem::exists(name) ? FileBytes(name) : std::string("-");
  };
  for (const FaultCase& c : cases) {
    ScratchDirectory dir;
    WriteFileBytes("old", "x\r\n");
    {
      FileFaultPlan plan(c.failAt, c.error);
      EXPECT_EQ(StopMessage(ReplaceThroughTemporary), c.message) << c.failAt;
      EXPECT_EQ(plan.Operations().size(), std::min<std::size_t>(c.failAt, 10)) << c.failAt;
    }
    EXPECT_EQ(contents("old"), c.old) << c.failAt;
    EXPECT_EQ(contents("tmp"), c.tmp) << c.failAt;
    EXPECT_EQ(contents("new"), c.result) << c.failAt;
  }
}

TEST(FileFaults, NoPlanNoListAndNoFault) {
  ScratchDirectory dir;
  WriteFileBytes("old", "x\r\n");
  { FileFaultPlan plan(1, EIO); }
  ReplaceThroughTemporary();
  EXPECT_EQ(FileBytes("new"), "abcdef\r\n");
}

}  // namespace
}  // namespace cltutor
