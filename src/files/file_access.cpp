/*
 * Wraps a file descriptor in TextFile for text whose lines end with CR LF and whose contents may
 * end early at a Ctrl-Z byte, and turns failed operations into ProgramStop. ReadLine goes through
 * NextByte and PeekByte, ReadRest takes whole buffers, and both refill through FillBuffer, so they
 * share one buffer, position and end flag. Writes are unbuffered and go straight to the
 * descriptor. Failures travel through errno to StopOnError, so the calls in between must keep it
 * intact.
 */
#include "files/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "basics/fixed_text.h"
#include "basics/program_stop.h"
#include "files/descriptor_read.h"
#include "files/file_faults.h"
#include "files/group_sharing.h"

namespace cltutor {

namespace {

// "<name> : <error text> (<operation>)".
std::string FileStopMessage(std::string_view name, std::string_view errorText, std::string_view operation) {
  std::string message(name);
  message += " : ";
  message += errorText;
  message += " (";
  message += operation;
  message += ")";
  return message;
}

constexpr int kStopStatus = 1;
constexpr int kCtrlZ = 26;

// Reads errno itself, so it has to be called before anything else can overwrite the value of the
// failed call.
[[noreturn]] void StopOnError(std::string_view name, FileOperation operation) {
  throw ProgramStop(FileErrorMessage(name, errno, FileOperationName(operation)), kStopStatus);
}

// An injected fault (tests only) stops the operation before it starts.
void StopOnInjectedFault(std::string_view name, FileOperation operation) {
  if (FileFaultDue(operation, name)) StopOnError(name, operation);
}

[[noreturn]] void StopAsNotRegular(std::string_view name, FileOperation operation) {
  throw ProgramStop(FileStopMessage(name, kNotRegularText, FileOperationName(operation)), kStopStatus);
}

// A failed fstat counts as not regular, so a descriptor that cannot be examined is refused.
bool Regular(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Opens `name` only when it is a regular file (a link to one will do). A FIFO,
// a device, a directory or a socket is refused before it is opened, and what
// was opened is checked again, in case the name was given to another file
// meanwhile: opening one of those, or reading it, could wait for ever. The
// descriptor, or -1 with errno set.
int OpenRegular(const std::string& name, int flags, FileOperation operation) {
  struct stat status {};
  // A stat that fails is let through: the name may be about to be created, and otherwise open
  // reports the error through errno.
  if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) StopAsNotRegular(name, operation);
  // O_NONBLOCK keeps the open from waiting on a FIFO that took the name after the stat. The mode
  // 0666, less the umask, matters only when O_CREAT makes the file.
  const int fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return fd;
  if (!Regular(fd)) {
    ::close(fd);
    StopAsNotRegular(name, operation);
  }
  // Non-blocking mode was needed for the open alone, so it is taken off again before the
  // descriptor is used.
  if (const int mode = ::fcntl(fd, F_GETFL); mode >= 0) ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK);
  return fd;
}

// Opening for writing is refused for these, and reading may still be allowed.
bool WritingRefused(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "file not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return "path not found";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY:
      return "access denied";
    case EBADF:
      return "invalid handle";
    case ENODEV:
    case ENXIO:
      return "invalid drive";
    case EBUSY:
      return "current directory";
    case EXDEV:
      return "different device";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "disk full";
    default: {
      // Codes without a text of their own show as at least two digits: 5 gives "MSDOS error # 05".
      char code[16];
      std::snprintf(code, sizeof code, "%02d", error);
      return std::string("MSDOS error # ") + code;
    }
  }
}

std::string FileErrorMessage(std::string_view name, int error, std::string_view operation) {
  return FileStopMessage(name, FileErrorText(error), operation);
}

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

// Closes the descriptor held so far and leaves the source with -1, so one object closes each
// descriptor. The read positions are offsets, which stay valid in the copied buffer.
TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    buffer_ = other.buffer_;
    bufferPos_ = other.bufferPos_;
    bufferLen_ = other.bufferLen_;
    ended_ = other.ended_;
    atEnd_ = other.atEnd_;
    lineContinues_ = other.lineContinues_;
    writable_ = other.writable_;
    limited_ = other.limited_;
    readable_ = other.readable_;
    limitMet_ = other.limitMet_;
  }
  return *this;
}

// Closes without reporting an error; a caller that must know whether closing worked calls Close
// first.
TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

TextFile TextFile::Open(std::string_view name) {
  TextFile file;
  file.name_ = std::string(name);
  StopOnInjectedFault(name, FileOperation::Open);
  file.fd_ = OpenRegular(file.name_, O_RDWR, FileOperation::Open);
  file.writable_ = file.fd_ >= 0;
  // A second, read-only attempt is made just for errors that concern writing. A missing file fails
  // at once with ENOENT, and writable_ stays false after the fallback.
  if (file.fd_ < 0 && WritingRefused(errno)) file.fd_ = OpenRegular(file.name_, O_RDONLY, FileOperation::Open);
  if (file.fd_ < 0) StopOnError(name, FileOperation::Open);
  return file;
}

TextFile TextFile::Create(std::string_view name) {
  TextFile file;
  file.name_ = std::string(name);
  StopOnInjectedFault(name, FileOperation::Create);
  file.fd_ = OpenRegular(file.name_, O_WRONLY | O_CREAT | O_TRUNC, FileOperation::Create);
  file.writable_ = true;
  if (file.fd_ < 0) StopOnError(name, FileOperation::Create);
  ShareWithGroupWhereDirectoryIs(file.fd_, file.name_);
  return file;
}

// True when at least one unread byte is buffered. ended_ is tested first, so bytes lying behind a
// Ctrl-Z in the buffer are never handed out.
bool TextFile::FillBuffer() {
  if (ended_) return false;
  if (bufferPos_ < bufferLen_) return true;
  std::span<char> into(buffer_);
  // At the limit, one byte more tells whether the file goes on.
  if (limited_) into = into.first(readable_ == 0 ? 1 : std::min(readable_, into.size()));
  const DescriptorRead read = ReadDescriptor(fd_, into);
  if (read.error != 0) {
    // The error comes back in the result, while StopOnError looks in errno.
    errno = read.error;
    StopOnError(name_, FileOperation::Read);
  }
  if (limited_ && readable_ == 0) {
    // With a limit of 10 and a file of 12 bytes, the first fill takes 10 and the next probes one
    // more, which sets limitMet_. A Ctrl-Z at that place is the end of the text, so the limit does
    // not count as met.
    limitMet_ = read.got > 0 && buffer_[0] != kCtrlZ;
    ended_ = true;
    return false;
  }
  if (limited_) readable_ -= read.got;
  bufferPos_ = 0;
  bufferLen_ = read.got;
  if (read.got == 0) ended_ = true;
  return read.got > 0;
}

int TextFile::PeekByte() {
  if (!FillBuffer()) return -1;
  // Without the unsigned cast, byte 255 could turn into -1 and pass for the end.
  int c = static_cast<unsigned char>(buffer_[bufferPos_]);
  if (c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return c;
}

int TextFile::NextByte() {
  int c = PeekByte();
  if (c >= 0) ++bufferPos_;
  return c;
}

// Returns the number of characters stored. An empty line gives 0 with atEnd_ false, because its CR
// was found; atEnd_ becomes true when no byte but LF was left.
std::size_t TextFile::ReadLine(std::span<char> field) {
  StopOnInjectedFault(name_, FileOperation::Read);
  std::size_t n = 0;
  bool found = false;
  bool lineEnded = false;
  while (n < field.size()) {
    int c = NextByte();
    if (c < 0) break;
    // The LF of a CR LF stays unread when a line ends, and is skipped here by the next call.
    if (c == '\n') continue;
    found = true;
    if (c == '\r') {
      lineEnded = true;
      break;
    }
    field[n++] = static_cast<char>(c);
  }
  if (!lineEnded && n == field.size()) {
    // A line that fills the field exactly takes its line end with it; a longer
    // one continues at the next read.
    while (PeekByte() == '\n') NextByte();
    // With a field of 5, "HELLO" and CR is one whole line, while "HELLOX" leaves the X unread and
    // sets lineContinues_.
    const int next = PeekByte();
    if (next == '\r') NextByte();
    lineContinues_ = next >= 0 && next != '\r';
  } else {
    lineContinues_ = false;
  }
  // A full field gets no end mark, so callers need the returned length.
  if (n < field.size()) field[n] = '\0';
  atEnd_ = !found;
  return n;
}

void TextFile::TakeModeOf(const TextFile& other) {
  struct stat status {};
  // The mask keeps the permission bits and drops the file type. Sharing follows, since a later
  // fchmod would replace the mode bits.
  if (::fstat(other.fd_, &status) == 0) (void)::fchmod(fd_, status.st_mode & 07777);
  ShareWithGroupWhereDirectoryIs(fd_, name_);
}

// Counts bytes still to be drawn from the descriptor; those already buffered are not included.
void TextFile::LimitReading(std::size_t bytes) {
  limited_ = true;
  readable_ = bytes;
}

std::string TextFile::ReadRest() {
  StopOnInjectedFault(name_, FileOperation::Read);
  std::string bytes;
  while (FillBuffer()) {
    const std::string_view rest(buffer_.data() + bufferPos_, bufferLen_ - bufferPos_);
    // Without a Ctrl-Z, find gives npos and min turns it into the whole rest.
    const std::size_t end = std::min(rest.find(static_cast<char>(kCtrlZ)), rest.size());
    bytes += rest.substr(0, end);
    bufferPos_ += end;
    if (end < rest.size()) ended_ = true;
  }
  atEnd_ = true;
  return bytes;
}

void TextFile::WriteText(std::string_view text) {
  text = TextOf(text);
  // The fault's error is kept aside, as the partial write may change errno.
  if (FileFaultDue(FileOperation::Write, name_)) {
    // As a disk that fills up midway: the first half is written.
    const int error = errno;
    PutBytes(text.substr(0, text.size() / 2));
    errno = error;
    StopOnError(name_, FileOperation::Write);
  }
  PutBytes(text);
}

void TextFile::PutBytes(std::string_view text) {
  while (!text.empty()) {
    // A write may take fewer bytes than asked, so the loop goes on with the remainder.
    ssize_t put = ::write(fd_, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      StopOnError(name_, FileOperation::Write);
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

void TextFile::WriteLineEnd() { WriteText("\r\n"); }

void TextFile::Flush() {
  StopOnInjectedFault(name_, FileOperation::Flush);
  if (::fsync(fd_) != 0) StopOnError(name_, FileOperation::Flush);
}

void TextFile::Close() {
  // fd_ is cleared first, so the destructor does not close the number again when an error is
  // thrown below.
  int fd = std::exchange(fd_, -1);
  // An injected fault still lets the descriptor go, as a failed close does.
  const bool faulted = FileFaultDue(FileOperation::Close, name_);
  const int error = errno;
  if (::close(fd) != 0 && errno != EINTR) StopOnError(name_, FileOperation::Close);
  errno = error;
  if (faulted) StopOnError(name_, FileOperation::Close);
}

// Never waits. The lock belongs to the open file, not its name, and goes when the descriptor is
// closed.
TextFile::Lock TextFile::TryLock() {
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Lock::Busy;
    if (errno != EINTR) return Lock::Unsupported;
  }
  return Lock::Locked;
}

// Device and inode together identify a file, so a name since given to another file, or removed,
// yields false.
bool TextFile::StillNamed() const {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd_, &opened) == 0 && ::stat(name_.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

void EraseFile(std::string_view name) {
  std::string path(name);
  StopOnInjectedFault(name, FileOperation::Erase);
  if (::unlink(path.c_str()) != 0) StopOnError(name, FileOperation::Erase);
}

void RenameFile(std::string_view from, std::string_view to) {
  std::string source(from);
  std::string target(to);
  StopOnInjectedFault(from, FileOperation::Rename);
  if (::rename(source.c_str(), target.c_str()) != 0) StopOnError(from, FileOperation::Rename);
}

// Makes renames and removals in the working directory durable, as far as possible: failures are
// ignored.
void SyncCurrentDirectory() {
  int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace cltutor
