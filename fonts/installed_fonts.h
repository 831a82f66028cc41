#pragma once

#include <optional>
#include <set>
#include <string>

#include "common/file_system.h"

namespace mivora {

// Whether a font file is named like a file in the Windows fonts folder: such
// a file counts as installed, whatever it holds, and nothing it adds is new.
// The folder is listed once, at the first question, and names are compared as
// the file system tells them apart (FoldedName: the case of other letters than
// those it folds counts). One listing serves a whole run of registrations.
class InstalledFonts {
 public:
  explicit InstalledFonts(FileSystem& files) : files_(files) {}

  bool NamedLikeAnInstalledFile(const std::wstring& path);

 private:
  FileSystem& files_;
  std::optional<std::set<std::wstring>> names_;
};

}  // namespace mivora
