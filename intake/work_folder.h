#pragma once

#include <string>

#include "common/file_system.h"
#include "common/path_routines.h"
#include "intake/folder_itself.h"

namespace mivora {

// Where the decompressor extracts archives, with its trailing backslash.
inline std::wstring WorkFolder(FileSystem& files) {
  return よく使う物::GetWinDir(files) + L"\\temp\\" + L"mivora_worktemp\\";
}

// Every account of the machine may make folders where the work folder lies:
// one that is a link, or that another account made, is not used.
inline bool WorkFolderIsUsable(FileSystem& files) {
  std::wstring folder = WorkFolder(files);
  folder.pop_back();
  const FolderItself::Kind kind = OpenFolderItself(files, folder).kind;
  return kind == FolderItself::Kind::kMissing || kind == FolderItself::Kind::kOwn;
}

}  // namespace mivora
