#pragma once

#include <memory>
#include <string>

#include "common/file_system.h"

namespace mivora {

// What stands at a folder's path, opened as itself, and whether this program
// may treat it as its own folder.
struct FolderItself {
  enum class Kind {
    kMissing,
    kLink,     // a link, or something the path reaches only through one
    kOther,    // a file, or a folder whose place cannot be told
    kForeign,  // a folder that another account made
    kOwn,
  };
  Kind kind = Kind::kMissing;
  std::unique_ptr<OpenedEntry> opened;  // set unless missing
};

// path has no trailing backslash: with one, the platform answers for what a
// link there points to.
FolderItself OpenFolderItself(FileSystem& files, const std::wstring& path);

}  // namespace mivora
