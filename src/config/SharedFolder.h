// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zell {

// A sticky folder that everyone may write to (/tmp, /var/tmp) is shared with every other user
// of the machine. A link or a file that one of them planted there must neither take a save
// somewhere else nor receive the configuration: a link there is followed only when it belongs
// to the user or to the folder's owner, and a file there is written only when it belongs to one
// of them. The kernel applies the same rule when fs.protected_symlinks and fs.protected_regular
// are on; this holds it where they are off.
//
// 0 when saving to `path` is allowed by this rule, else EACCES. Links are followed as the
// kernel would follow them, up to 40 of them; each is judged in the folder that holds it.
int RefusedInSharedFolder(const std::string& path);

}  // namespace zell
