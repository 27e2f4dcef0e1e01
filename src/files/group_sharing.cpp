/*
 * Looks up the directory's mode by path, then widens the file's own mode through its descriptor.
 */
#include "files/group_sharing.h"

#include <sys/stat.h>

#include <string>

namespace cltutor {

bool DirectoryOfIsGroupWritable(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  // The slash is kept, so "/a" gives "/" and not an empty path.
  std::string directory = slash == std::string_view::npos ? "." : std::string(name.substr(0, slash + 1));
  struct stat status {};
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         (status.st_mode & S_IWGRP) != 0;
}

void ShareWithGroupWhereDirectoryIs(int fd, std::string_view name) {
  if (!DirectoryOfIsGroupWritable(name)) return;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  // The mask drops the file type bits; 0640 becomes 0660.
  const mode_t wanted = (status.st_mode & 07777) | S_IRGRP | S_IWGRP;
  if (wanted != (status.st_mode & 07777)) (void)::fchmod(fd, wanted);
}

}  // namespace cltutor
