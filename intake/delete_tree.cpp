#include "intake/delete_tree.h"

#include "intake/folder_scanner.h"

namespace mivora::AllDel {

namespace {

// Asked with a trailing backslash, the platform answers for what a link points to.
std::wstring WithoutTrailingBackslashes(std::wstring path) {
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

}  // namespace

void DeleteTree(Platform& platform, const std::wstring& folder) {
  FileSystem& files = platform.files;
  // The work folder lies where other accounts may write: one of them may have
  // put a link in its place, to have the link's target emptied.
  const std::wstring itself = WithoutTrailingBackslashes(folder);
  const auto attributes = files.Attributes(itself);
  if (attributes && (*attributes & attributes::kReparsePoint)) {
    files.RemoveFolder(itself);
    return;
  }
  Fsaiki scanner(files, platform.events);
  scanner.ScanGo(folder, nullptr);
  for (int n = 0; n < scanner.Cs(); ++n) files.RemoveFile(scanner.Lget(n));
  // Every folder comes after the folders inside it, so each is empty by its turn.
  for (int n = 0; n < scanner.DCs(); ++n) files.RemoveFolder(scanner.DLget(n));
  files.RemoveFolder(folder);
}

}  // namespace mivora::AllDel
