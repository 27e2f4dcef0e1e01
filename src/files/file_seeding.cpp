#include "files/file_seeding.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>
#include <string_view>

#include "files/descriptor_read.h"
#include "files/file_faults.h"
#include "files/group_sharing.h"
#include "files/owned_descriptor.h"

namespace cltutor {
namespace {

int Failure() { return errno != 0 ? errno : EIO; }

// Writes all of `bytes`; 0 or the errno value. An injected fault writes the
// first half, as a disk that fills up midway.
int WriteAll(int fd, std::span<const char> bytes, const std::string& name) {
  if (FileFaultDue(FileOperation::Write, name)) {
    const int error = errno;
    [[maybe_unused]] const ssize_t half = ::write(fd, bytes.data(), bytes.size() / 2);
    return error;
  }
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return Failure();
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return 0;
}

int CopyBytes(int source, int target, const std::string& from, const std::string& to) {
  std::array<char, 65536> buffer{};
  for (;;) {
    if (FileFaultDue(FileOperation::Read, from)) return errno;
    const DescriptorRead read = ReadDescriptor(source, buffer);
    if (read.error != 0) return read.error;
    if (read.got == 0) return 0;
    if (const int error = WriteAll(target, std::span(buffer).first(read.got), to); error != 0) return error;
  }
}

// Gives the whole copy its name, unless a file has taken the name meanwhile.
int NameCopy(const std::string& temporary, const std::string& to) {
  if (FileFaultDue(FileOperation::Rename, temporary)) return errno;
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno == EEXIST) {
    ::unlink(temporary.c_str());
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) return Failure();
  // A file system that cannot rename without replacing: a link cannot replace.
  if (::link(temporary.c_str(), to.c_str()) != 0 && errno != EEXIST) return Failure();
  ::unlink(temporary.c_str());
  return 0;
}

int CopyThrough(int source, const std::string& from, const std::string& to, std::string& temporary) {
  struct stat status {};
  if (::fstat(source, &status) != 0) return Failure();
  if (!S_ISREG(status.st_mode)) return EINVAL;
  temporary = to + ".XXXXXX";
  if (FileFaultDue(FileOperation::Create, to)) return errno;
  OwnedDescriptor target(::mkostemp(temporary.data(), O_CLOEXEC));
  if (target.Get() < 0) {
    const int error = Failure();
    temporary.clear();
    return error;
  }
  if (const int error = CopyBytes(source, target.Get(), from, to); error != 0) return error;
  if (::fchmod(target.Get(), (status.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) return Failure();
  ShareWithGroupWhereDirectoryIs(target.Get(), to);
  if (FileFaultDue(FileOperation::Flush, to) || ::fsync(target.Get()) != 0) return Failure();
  if (FileFaultDue(FileOperation::Close, to) || ::close(target.Release()) != 0) return Failure();
  return NameCopy(temporary, to);
}

// Hands the directory entries of the directory of `name` to the disk, so that
// the new name survives a crash; a failure is ignored, the name being there.
void SyncDirectoryOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const OwnedDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) (void)::fsync(fd.Get());
}

}  // namespace

int CopyToNewFile(const std::string& from, const std::string& to) {
  if (FileFaultDue(FileOperation::Open, from)) return errno;
  OwnedDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (source.Get() < 0) return Failure();
  std::string temporary;
  const int error = CopyThrough(source.Get(), from, to, temporary);
  if (error != 0 && !temporary.empty()) ::unlink(temporary.c_str());
  if (error == 0) SyncDirectoryOf(to);
  return error;
}

}  // namespace cltutor
