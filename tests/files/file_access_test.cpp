/*
 * Checks reading, writing, renaming and erasing of text files on real files in a scratch
 * directory. ReadLine fills a field the caller owns and returns a length; the end shows in AtEnd
 * after a read that found nothing more, so the loops here read first and ask afterwards. Writing
 * ends lines with CR LF and stops a text at its first NUL. A failure leaves as a program stop,
 * whose message StopMessage hands back as name, error and operation. Two tests look into
 * /proc/self/fd and so need Linux.
 */
#include "files/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/program_stop.h"
#include "support/scratch_directory.h"

namespace cltutor {
namespace {

using testing::FileBytes;
using testing::ScratchDirectory;
using testing::StopMessage;
using testing::WriteFileBytes;


// Every line read until the end-of-file flag is set.
std::vector<std::string> ReadAllLines(const std::string& name, std::size_t fieldSize) {
  // Gives back the pieces as ReadLine delivers them, so a line longer than fieldSize appears as
  // several entries.
  TextFile file = TextFile::Open(name);
  std::vector<std::string> lines;
  // The bound keeps a reader that fails to set the end flag from hanging the test: after 100 reads
  // the list is simply wrong and the comparison fails.
  for (int guard = 0; guard < 100; ++guard) {
    std::vector<char> field(fieldSize, '#');
    std::size_t n = file.ReadLine(field);
    // An empty line returns 0 as well, so the length can't tell it from the end; the flag does.
    if (file.AtEnd()) {
      EXPECT_EQ(n, 0u);
      // The flag stays set: nothing comes after the end.
      file.ReadLine(field);
      EXPECT_TRUE(file.AtEnd());
      break;
    }
    // The length has to come from n, since a field filled to its last byte holds no NUL.
    lines.emplace_back(field.data(), n);
  }
  file.Close();
  return lines;
}

struct LineCase {
  const char* what;
  std::string bytes;
  // The most bytes one read may return; lines below holds the pieces that follow from it.
  std::size_t fieldSize;
  std::vector<std::string> lines;
};

TEST(FileAccess, LineRules) {
  // With a field of 3, "abcdefgh" comes as abc, def, gh. "abcdef" fills the second field exactly,
  // and its CR LF must not come back as an empty piece. The literals are split after \x1a because
  // the hex escape would otherwise take the c and d that follow as further digits.
  const std::vector<LineCase> cases = {
      {"CR LF lines", "ab\r\ncd\r\n", 10, {"ab", "cd"}},
      {"last line without CR LF", "ab\r\ncd", 10, {"ab", "cd"}},
      {"CR alone ends a line", "ab\rcd\r", 10, {"ab", "cd"}},
      {"LF is skipped", "ab\ncd\r\n\nef", 10, {"abcd", "ef"}},
      {"empty lines", "\r\n\r\nx\r\n", 10, {"", "", "x"}},
      {"empty file", "", 10, {}},
      {"Ctrl-Z ends the file", "ab\r\n\x1a" "cd\r\n", 10, {"ab"}},
      {"Ctrl-Z inside a line", "ab\x1a" "cd\r\n", 10, {"ab"}},
      {"a long line continues", "abcdefgh\r\nij\r\n", 3, {"abc", "def", "gh", "ij"}},
      {"a line filling the field", "abcdef\r\nij", 3, {"abc", "def", "ij"}},
      {"CP866 bytes as they stand", "\x80\xE0\xC4\r\n", 10, {"\x80\xE0\xC4"}},
  };
  for (const LineCase& c : cases) {
    ScratchDirectory dir;
    WriteFileBytes("in.txt", c.bytes);
    EXPECT_EQ(ReadAllLines("in.txt", c.fieldSize), c.lines) << c.what;
  }
}

// The length of a piece is no answer: "abc" fills the field of 3 in the first two cases, yet the
// line goes on in the first and is whole in the second. What follows the full field decides, be it
// a CR, a Ctrl-Z or the end of the file.
TEST(FileAccess, ACutLineIsToldFromAWholeOne) {
  // After each read: does the same line go on at the next one?
  const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
      {"abcdefgh\r\nij\r\n", {true, true, false, false}},
      {"abc\r\nabcd", {false, true, false}},
      {"abc\n\r\nab", {false, false}},  // LFs before the CR are skipped
      {"abc", {false}},
      {"abc\x1a" "def", {false}},
  };
  for (const auto& [bytes, continues] : cases) {
    ScratchDirectory dir;
    WriteFileBytes("in.txt", bytes);
    TextFile file = TextFile::Open("in.txt");
    std::string field(3, ' ');
    std::vector<bool> seen;
    // LineContinues speaks of the latest read, so it is asked before the next ReadLine replaces
    // the answer.
    for (file.ReadLine(field); !file.AtEnd(); file.ReadLine(field)) seen.push_back(file.LineContinues());
    EXPECT_EQ(seen, continues) << bytes;
  }
}

TEST(FileAccess, ReadEndsTheTextAndLeavesTheRestOfTheField) {
  ScratchDirectory dir;
  WriteFileBytes("in.txt", "ab\r\nabcdef\r\n");
  TextFile file = TextFile::Open("in.txt");
  std::string field(6, '#');
  EXPECT_EQ(file.ReadLine(field), 2u);
  // The explicit length 6 keeps the NUL and what follows it: two bytes of text, the end mark, and
  // three bytes the read left alone.
  EXPECT_EQ(field, std::string("ab\0###", 6));
  EXPECT_FALSE(file.AtEnd());
  // A full field gets no end mark.
  EXPECT_EQ(file.ReadLine(field), 6u);
  EXPECT_EQ(field, "abcdef");
  file.ReadLine(field);
  EXPECT_TRUE(file.AtEnd());
}

TEST(FileAccess, TheRestOfAFileAsItStands) {
  // Bytes larger than the read buffer, line ends as they are, up to a Ctrl-Z.
  const std::string text = std::string(5000, 'a') + "\r\nb\nc\r";
  ScratchDirectory dir;
  WriteFileBytes("in.txt", text + "\x1a" "after");
  TextFile file = TextFile::Open("in.txt");
  std::string field(3, ' ');
  // Three of the 5000 letters go to the field, so ReadRest starts in the middle of a line and
  // returns 4997 of them and the line ends after them. Unlike ReadLine it keeps CR and LF.
  EXPECT_EQ(file.ReadLine(field), 3u);
  EXPECT_EQ(file.ReadRest(), text.substr(3));
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.ReadRest(), "");
}

TEST(FileAccess, WritesBytesWithCrLf) {
  ScratchDirectory dir;
  WriteFileBytes("out.txt", "old contents that must go");
  TextFile file = TextFile::Create("out.txt");
  file.WriteText("Ivan");
  // The length 9 is given because a view made from the bare literal would end at the NUL itself,
  // and the rule would go untested. Four bytes are written.
  file.WriteText(std::string_view("   7\0junk", 9));  // up to the end mark
  file.WriteLineEnd();
  file.WriteText("\xA8\xE0");
  file.WriteLineEnd();
  file.Flush();
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(FileBytes("out.txt"), "Ivan   7\r\n\xA8\xE0\r\n");
}

// The flush hands the file to the system to be written out: a file that
// cannot be synced, as a pipe, makes it stop with the Flush message.
// A pipe cannot be synced: with the open file's descriptor turned into one,
// a flush that syncs stops with the system's refusal.
TEST(FileAccess, FlushSyncsTheFile) {
  ScratchDirectory dir;
  WriteFileBytes("pipe", "");
  TextFile file = TextFile::Open("pipe");
  file.WriteText("x");
  // The links in /proc/self/fd hold absolute paths, so the relative name would match none of them.
  const std::filesystem::path opened = std::filesystem::absolute("pipe");
  int descriptor = -1;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // With the error_code form a link that can't be read gives an empty path, which matches
    // nothing, instead of throwing.
    if (std::filesystem::read_symlink(entry.path(), error) == opened)
      descriptor = std::stoi(entry.path().filename().string());
  }
  ASSERT_GE(descriptor, 0);
  std::array<int, 2> ends{};
  ASSERT_EQ(::pipe(ends.data()), 0);
  // Puts the pipe under the number the file object already holds, so its next system call meets
  // the pipe.
  ASSERT_EQ(::dup2(ends[1], descriptor), descriptor);
  ::close(ends[0]);
  ::close(ends[1]);
  // 22 is EINVAL, the answer to syncing a pipe. A write to this pipe, which has no reader left,
  // would fail with EPIPE instead, so the number shows that the sync was refused.
  EXPECT_EQ(StopMessage([&] { file.Flush(); }), "pipe : MSDOS error # 22 (Flush)");
}

TEST(FileAccess, RenameReplacesAndEraseRemoves) {
  ScratchDirectory dir;
  WriteFileBytes("new.txt", "new");
  WriteFileBytes("old.txt", "old");
  // The target exists already, so this also shows that a rename needs no erase before it.
  RenameFile("new.txt", "old.txt");
  EXPECT_EQ(FileBytes("old.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists("new.txt"));
  EraseFile("old.txt");
  EXPECT_FALSE(std::filesystem::exists("old.txt"));
}

TEST(FileAccess, HandleClosesItsFile) {
  ScratchDirectory dir;
  WriteFileBytes("in.txt", "x");
  // Listing the directory opens a descriptor of its own. It is counted every time, so the
  // differences below stay right while the plain number is one too high.
  auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  auto before = openDescriptors();
  {
    TextFile file = TextFile::Open("in.txt");
    // The move hands over the one descriptor: the source reports itself closed, and the count is
    // up by one, not two. At the end of the block the destructor closes it without a call to
    // Close.
    TextFile moved = std::move(file);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(openDescriptors(), before + 1);
  }
  EXPECT_EQ(openDescriptors(), before);
}

TEST(FileAccess, OpenFallsBackToReadingOnly) {
  // File modes don't bind the superuser, so for root the open would get write access and the write
  // below would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  ScratchDirectory dir;
  WriteFileBytes("ro.txt", "line\r\n");
  ASSERT_EQ(::chmod("ro.txt", 0444), 0);
  TextFile file = TextFile::Open("ro.txt");
  std::string field(10, ' ');
  EXPECT_EQ(file.ReadLine(field), 4u);
  // The refusal comes at the write, not at the open: the descriptor is for reading, and writing to
  // it gives EBADF, "invalid handle".
  EXPECT_EQ(StopMessage([&] { file.WriteText("x"); }), "ro.txt : invalid handle (Write)");
}

TEST(FileAccess, FailuresStopWithNameErrorAndOperation) {
  ScratchDirectory dir;
  WriteFileBytes("plain", "x");
  std::filesystem::create_directory("folder");
  EXPECT_EQ(StopMessage([] { TextFile::Open("lab.txt"); }), "lab.txt : file not found (Open)");
  // "plain" is a file used as a directory, which is ENOTDIR and so "path not found", where a
  // missing name in a real directory is "file not found".
  EXPECT_EQ(StopMessage([] { TextFile::Open("plain/lab.txt"); }),
            "plain/lab.txt : path not found (Open)");
  EXPECT_EQ(StopMessage([] { EraseFile("none"); }), "none : file not found (Erase)");
  EXPECT_EQ(StopMessage([] { RenameFile("none", "plain"); }), "none : file not found (Rename)");
  EXPECT_EQ(StopMessage([] {
              // A file from Create is open for writing alone, so reading it fails like any use of
              // an unfit handle.
              TextFile file = TextFile::Create("out.txt");
              std::string field(4, ' ');
              file.ReadLine(field);
            }),
            "out.txt : invalid handle (Read)");
  EXPECT_EQ(StopMessage([] {
              TextFile file = TextFile::Create("out.txt");
              file.Close();
              // The first Close gave the handle up, so the second has none to close and stops.
              file.Close();
            }),
            "out.txt : invalid handle (Close)");
}

struct LimitCase {
  const char* what;
  std::string bytes;
  std::size_t limit;
  std::vector<std::string> lines;
  // Whether the file went on past the limit; false when the text ended at it or before.
  bool met;
};

// A limited read finds the end at the limit, and tells whether the file goes on.
TEST(FileAccess, ReadingStopsAtItsLimit) {
  // The byte after the limit matters. A file of 8 bytes with limit 8 is whole; with limit 7 just
  // the last LF is cut, so the lines are the same but the limit is met. With limit 4 the next byte
  // is the Ctrl-Z, which ends the text, so nothing was cut off.
  const std::vector<LimitCase> cases = {
      {"the file within the limit", "ab\r\ncd\r\n", 100, {"ab", "cd"}, false},
      {"the file exactly as long", "ab\r\ncd\r\n", 8, {"ab", "cd"}, false},
      {"one byte more", "ab\r\ncd\r\n", 7, {"ab", "cd"}, true},
      {"the limit inside a line", "ab\r\ncdef\r\n", 5, {"ab", "c"}, true},
      {"a Ctrl-Z ends the file first", "ab\r\n\x1a" "cdef", 4, {"ab"}, false},
      {"past a buffer's worth", std::string(5000, 'x') + "\r\n", 4500, {std::string(4500, 'x')}, true},
      {"nothing read", "ab", 0, {}, true},
  };
  for (const LimitCase& c : cases) {
    ScratchDirectory dir;
    WriteFileBytes("f.txt", c.bytes);
    TextFile file = TextFile::Open("f.txt");
    // Set before the first read, so the limit counts from the start of the file.
    file.LimitReading(c.limit);
    std::vector<std::string> lines;
    // The field is longer than the longest expected line, 4500 bytes, so a line is cut by the
    // limit and not by the field.
    for (std::string field(5000, ' ');;) {
      const std::size_t n = file.ReadLine(field);
      if (file.AtEnd()) break;
      lines.emplace_back(field.data(), n);
    }
    EXPECT_EQ(lines, c.lines) << c.what;
    // AtEnd is set in either case; this call is what tells a cut file from one that ended.
    EXPECT_EQ(file.ReadLimitMet(), c.met) << c.what;
  }
}

// Only regular files are opened: anything else might never answer a read (a
// FIFO without a writer) or never end (a device). Each is refused at once,
// before any read, and so is a link to one.
TEST(FileAccess, OnlyRegularFilesAreOpened) {
  ScratchDirectory dir;
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  std::filesystem::create_symlink("fifo", "link-to-fifo");
  std::filesystem::create_symlink("folder", "link-to-folder");
  WriteFileBytes("plain", "x\r\n");
  std::filesystem::create_symlink("plain", "link-to-plain");
  // The links show that the target is judged, not the link, which is also why link-to-plain opens
  // below. /dev/null would end at once, but it is refused by the same rule.
  for (const std::string name : {"folder", "fifo", "link-to-fifo", "link-to-folder", "/dev/null", "/dev/zero"}) {
    EXPECT_EQ(StopMessage([&] { TextFile::Open(name); }), name + " : not a regular file (Open)");
    EXPECT_EQ(StopMessage([&] { TextFile::Create(name); }), name + " : not a regular file (Create)");
  }
  EXPECT_TRUE(std::filesystem::is_fifo("fifo"));  // Create left it as it was
  EXPECT_TRUE(TextFile::Open("link-to-plain").IsOpen());
}

TEST(FileAccess, ErrorTexts) {
  // Several errors share one text, as EACCES, EPERM and EROFS do. An error without a text shows
  // its number in at least two digits, so EIO, which is 5, gives 05.
  const std::vector<std::pair<int, std::string>> cases = {
      {ENOENT, "file not found"},      {ENOTDIR, "path not found"},
      {EMFILE, "too many open files"}, {ENFILE, "too many open files"},
      {EACCES, "access denied"},       {EPERM, "access denied"},
      {EROFS, "access denied"},        {EBADF, "invalid handle"},
      {ENODEV, "invalid drive"},       {EBUSY, "current directory"},
      {EXDEV, "different device"},     {ENOSPC, "disk full"},
      {EDQUOT, "disk full"},           {EIO, "MSDOS error # 05"},
      {EINVAL, "MSDOS error # 22"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(FileErrorText(error), text) << error;
  EXPECT_EQ(FileErrorMessage("cmb.txt", ENOENT, "Read"), "cmb.txt : file not found (Read)");
}

}  // namespace
}  // namespace cltutor
