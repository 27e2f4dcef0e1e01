// The file facility of the journal and of the exercise file. Files are opened
// by name (relative names in the current directory) and hold bytes: CP866
// text with CR LF line ends, written and read as they stand.
//
// Every failing operation stops the program: it throws ProgramStop (status 1)
// whose message is the file name, " : ", the error text and the operation in
// parentheses, e.g. "lab.txt : file not found (Open)".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cltutor {

// An open file. Move-only; a file still open when its handle goes away is
// closed quietly.
class TextFile {
 public:
  TextFile() = default;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // Opens an existing file for reading and writing, or for reading only when
  // writing is not allowed. "Open". Only a regular file is opened: any other
  // (a FIFO, a device, a directory, a link to one) is refused at once with
  // kNotRegularText.
  static TextFile Open(std::string_view name);
  // Creates the file for writing, emptying it when it exists; a name that
  // leads to anything but a regular file is refused as by Open. In a
  // group-writable directory the group may read and write it. "Create".
  static TextFile Create(std::string_view name);

  const std::string& Name() const { return name_; }
  bool IsOpen() const { return fd_ >= 0; }
  // False for a file that Open could open for reading only.
  bool Writable() const { return writable_; }
  // Gives this file the permission bits of `other`, with read and write for
  // the group where its directory is group-writable; a failure leaves them.
  void TakeModeOf(const TextFile& other);

  // Reads one line into `field` and returns the number of characters stored;
  // a NUL follows them when the field has room, the rest of the field is left
  // as it was. CR ends the line, LF is skipped wherever it stands, Ctrl-Z
  // (26) or the physical end ends the file; a last line without a line end is
  // still read. A line longer than the field continues at the next read; one
  // that fills the field exactly has its line end taken with it. "Read".
  // A read that a termination signal interrupts stops the program
  // (ReadDescriptor).
  std::size_t ReadLine(std::span<char> field);
  // Set by a read that found nothing left: neither a character nor a CR.
  bool AtEnd() const { return atEnd_; }
  // Set by a read that filled the field while more of the same line is still
  // to come: the next read continues that line.
  bool LineContinues() const { return lineContinues_; }
  // Reads the rest of the file as it stands, line ends included, up to a
  // Ctrl-Z or the physical end. "Read".
  std::string ReadRest();

  // Reads no more than `bytes` bytes of the file (called before the first
  // read): a read past them finds the end, as if the file ended there. Bounds the memory
  // that what is read can take, whatever the file holds.
  void LimitReading(std::size_t bytes);
  // Set once a read has found that the file goes on past the limit.
  bool ReadLimitMet() const { return limitMet_; }

  // Writes `text` up to its first NUL. "Write".
  void WriteText(std::string_view text);
  // Writes CR LF. "Write".
  void WriteLineEnd();
  // Hands everything written to the disk (fsync). "Flush".
  void Flush();
  // "Close". Afterwards the handle holds no file; its name stays.
  void Close();

  // The exclusive lock of the file (flock), for as long as the file is open,
  // taken without waiting: Locked, Busy while another open file holds it, or
  // Unsupported where the file system cannot lock (the caller goes on
  // without it).
  enum class Lock : std::uint8_t { Locked, Busy, Unsupported };
  Lock TryLock();
  // True while the file's name still leads to this very file: it was not
  // replaced or removed since it was opened.
  bool StillNamed() const;

 private:
  void PutBytes(std::string_view text);
  int NextByte();  // -1 at the end of the file
  int PeekByte();
  bool FillBuffer();

  int fd_ = -1;
  std::string name_;
  std::array<char, 4096> buffer_{};
  std::size_t bufferPos_ = 0;
  std::size_t bufferLen_ = 0;
  bool ended_ = false;  // the physical end or a Ctrl-Z has been met
  bool atEnd_ = false;  // the last read found nothing
  bool lineContinues_ = false;
  bool writable_ = false;
  bool limited_ = false;
  std::size_t readable_ = 0;  // bytes still to be read under the limit
  bool limitMet_ = false;
};

// Removes the file. "Erase".
void EraseFile(std::string_view name);
// Renames `from` to `to`, replacing `to` atomically when it exists. The
// message of a failure names `from`. "Rename".
void RenameFile(std::string_view from, std::string_view to);
// Hands the directory entries of the current directory to the disk, so that a
// rename done before survives a crash. Failures are ignored: the rename
// itself has already happened.
void SyncCurrentDirectory();

// The error text of an errno value: "file not found", "path not found", "too
// many open files", "access denied", "invalid handle", "invalid drive",
// "current directory", "different device", "disk full", or "MSDOS error # "
// and the number in (at least) two digits.
std::string FileErrorText(int error);
// "<name> : <error text> (<operation>)".
std::string FileErrorMessage(std::string_view name, int error, std::string_view operation);

// The error text of a name that leads to no regular file.
inline constexpr std::string_view kNotRegularText = "not a regular file";

}  // namespace cltutor
