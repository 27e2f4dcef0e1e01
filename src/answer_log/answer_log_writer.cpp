#include "answer_log/answer_log_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "files/file_faults.h"
#include "files/group_sharing.h"

namespace cltutor {

namespace {

// Read too, for the last byte of the log; a log that may only be written is
// opened for writing.
constexpr int kOpenFlags = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kWriteOnlyFlags = (kOpenFlags & ~O_RDWR) | O_WRONLY;

bool Regular(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// A FIFO without a reader, a device or a directory: none is a log. O_NONBLOCK
// keeps the open of a FIFO from waiting; what was opened is checked again.
int OpenLog(const std::string& path, int& error) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  int fd = ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) {
    ShareWithGroupWhereDirectoryIs(fd, path);
  } else if (errno == EEXIST) {
    fd = ::open(path.c_str(), kOpenFlags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), kWriteOnlyFlags);
  }
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (!Regular(fd)) {
    ::close(fd);
    error = EINVAL;
    return -1;
  }
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// The whole file, for writing; POSIX record locks are the ones NFS carries.
bool SetLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

bool LockWithin(int fd, unsigned patienceMs) {
  const timespec pause = {.tv_sec = 0, .tv_nsec = 1'000'000};
  for (unsigned waited = 0;; ++waited) {
    if (SetLock(fd, F_WRLCK)) return true;
    if ((errno != EACCES && errno != EAGAIN && errno != EINTR) || waited >= patienceMs) return false;
    ::nanosleep(&pause, nullptr);
  }
}

// Writes all of `line`; a write cut short by a signal goes on where it stopped.
bool WriteAll(int fd, std::string_view line) {
  while (!line.empty()) {
    const ssize_t put = ::write(fd, line.data(), line.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    line.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

AnswerLogWriter::AnswerLogWriter(std::string path) : path_(std::move(path)) {
  int error = 0;
  if (FileFaultDue(FileOperation::Open, path_)) {
    Fail(errno);
    return;
  }
  fd_ = OpenLog(path_, error);
  if (fd_ < 0) Fail(error);
}

AnswerLogWriter::~AnswerLogWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void AnswerLogWriter::Fail(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  failure_ = path_ + ": " + (error == EINVAL ? "not a regular file" : std::strerror(error));
}

bool AnswerLogWriter::Append(std::string_view line) {
  if (fd_ < 0) return false;
  if (!LockWithin(fd_, kAnswerLockPatienceMs)) {
    Fail(errno == EACCES || errno == EAGAIN ? EWOULDBLOCK : errno);
    return false;
  }
  // Under the lock the end of the file is this tutor's: a line written only
  // in part is cut off again, so that no torn line stays behind it.
  // A line torn by a crash before (a tutor killed in its write) is ended
  // first, so that it stays a line of its own and this one stays whole.
  struct stat before {};
  const bool sized = ::fstat(fd_, &before) == 0;
  char last = '\n';
  if (sized && before.st_size > 0 && ::pread(fd_, &last, 1, before.st_size - 1) != 1) last = '\n';
  std::string ended;
  if (last != '\n') {
    ended.assign(line.size() + 1, '\n');
    std::copy(line.begin(), line.end(), ended.begin() + 1);
    line = ended;
  }
  const bool written = !FileFaultDue(FileOperation::Write, path_) && WriteAll(fd_, line);
  const int error = errno;
  if (!written && sized) (void)::ftruncate(fd_, before.st_size);
  (void)SetLock(fd_, F_UNLCK);
  if (!written) Fail(error);
  return written;
}

}  // namespace cltutor
