#include "intake/delete_tree.h"

#include "intake/folder_scanner.h"

namespace mivora::AllDel {

void DeleteTree(Platform& platform, const std::wstring& folder) {
  FileSystem& files = platform.files;
  // The work folder lies where other accounts may write: one of them may have
  // put a link there, to have its target's content deleted.
  const auto attributes = files.Attributes(folder);
  if (attributes && (*attributes & attributes::kReparsePoint)) {
    files.RemoveFolder(folder);
    return;
  }
  Fsaiki scanner(files, platform.events);
  scanner.ScanGo(folder, nullptr);
  for (std::int16_t n = 0; n < scanner.Cs(); ++n) files.RemoveFile(scanner.Lget(n));
  // Every folder comes after the folders inside it, so each is empty by its turn.
  for (std::int16_t n = 0; n < scanner.DCs(); ++n) files.RemoveFolder(scanner.DLget(n));
  files.RemoveFolder(folder);
}

}  // namespace mivora::AllDel
