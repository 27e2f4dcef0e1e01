// Files shared by a class: a lab directory that its group may write (the way
// a teacher shares one: chgrp students DIR; chmod 2775 DIR) gets files its
// group may read and write too, so that every student of the group can add
// to the journal and to the answer log, whoever made them first.
#pragma once

#include <string_view>

namespace cltutor {

// True when the directory that holds `name` (its last "/" ends the
// directory; none: the working directory) is writable by its group.
bool DirectoryOfIsGroupWritable(std::string_view name);

// Adds read and write for the group to the open file `fd` of `name` when the
// directory of `name` is group-writable; other modes stay as they are. A
// failure is ignored: the file then keeps the mode it was made with.
void ShareWithGroupWhereDirectoryIs(int fd, std::string_view name);

}  // namespace cltutor
