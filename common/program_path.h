#pragma once

#include <optional>
#include <string>

#include "common/file_system.h"

namespace mivora {

// The program file that a decompressor path, as a user typed or pasted it,
// names: one pair of surrounding double quotes goes; a path naming no file and
// without an extension is tried with ".exe"; a name without a folder is looked
// for in the programs' own folder only, never in the current folder or along
// the search path. Nothing when no such file is there (a folder is none).
std::optional<std::wstring> FindProgramFile(FileSystem& files, const std::wstring& typed,
                                            const std::wstring& ownFolder);

}  // namespace mivora
