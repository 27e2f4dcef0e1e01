// A new file made as a copy of another, whole or not at all.
#pragma once

#include <string>

namespace cltutor {

// Copies the regular file `from` to `to`, which must not exist yet: the copy
// is written beside `to` under a temporary name, handed to the disk, and
// given the name `to` only once it is whole, so that a copy that fails (a
// full disk) leaves no part of a file behind. The copy is its owner's to read
// and write (and its group's too in a group-writable directory). A file that
// took the name `to` meanwhile is kept as it is.
// Returns 0, or the errno value of the failure, the temporary file removed.
// The operations are those of the file facility (Open, Read, Create, Write,
// Flush, Close, Rename), so that a fault plan can fail any of them.
int CopyToNewFile(const std::string& from, const std::string& to);

}  // namespace cltutor
