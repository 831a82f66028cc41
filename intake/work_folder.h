#pragma once

#include <string>

#include "common/file_system.h"
#include "common/path_routines.h"

namespace mivora {

// Where the decompressor extracts archives, with its trailing backslash.
inline std::wstring WorkFolder(FileSystem& files) {
  return よく使う物::GetWinDir(files) + L"\\temp\\" + L"mivora_worktemp\\";
}

}  // namespace mivora
