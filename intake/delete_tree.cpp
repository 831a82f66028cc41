#include "intake/delete_tree.h"

#include <vector>

#include "intake/folder_itself.h"

namespace mivora::AllDel {

namespace {

// Asked with a trailing backslash, the platform answers for what a link points to.
std::wstring WithoutTrailingBackslashes(std::wstring path) {
  while (path.size() > 1 && path.back() == L'\\') path.pop_back();
  return path;
}

bool IsInside(const std::wstring& path, const std::wstring& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == L'\\';
}

// A folder being emptied: its opening and its listing.
struct Level {
  std::unique_ptr<OpenedEntry> folder;
  std::vector<ListedEntry> entries;
  std::size_t next = 0;
};

}  // namespace

void DeleteTree(FileSystem& files, EventQueue& events, const std::wstring& folder) {
  const std::wstring itself = WithoutTrailingBackslashes(folder);
  FolderItself opened = OpenFolderItself(files, itself);
  std::unique_ptr<OpenedEntry> root = std::move(opened.opened);
  // A link put in the folder's place goes by itself, where the platform
  // opened it as itself; what another account made there is left as it is.
  if (opened.kind == FolderItself::Kind::kLink &&
      (root->Attributes() & attributes::kReparsePoint)) {
    root->Remove();
  }
  if (opened.kind != FolderItself::Kind::kOwn) return;
  const std::wstring inside = root->FinalPath();

  // Depth first with a stack of its own, so that no depth of tree stops it.
  // Every entry is opened as itself, by its name in the folder already
  // opened, checked on that opening and removed through it: a folder that
  // another account swaps for a link meanwhile, here or further up, leads
  // outside the folder and is left alone; an entry that is no longer the
  // one listed is another file and is left alone too.
  std::vector<Level> levels;
  std::vector<ListedEntry> listed = root->List();
  levels.push_back({std::move(root), std::move(listed)});
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next == level.entries.size()) {
      level.folder->Remove();  // fails while something stays inside
      levels.pop_back();
      continue;
    }
    const ListedEntry listedEntry = level.entries[level.next++];
    events.DoEvents();
    // As the scanner, which lists neither, hidden and system entries stay; so
    // do the folders above them.
    if (listedEntry.attributes & (attributes::kHidden | attributes::kSystem)) continue;
    std::unique_ptr<OpenedEntry> entry = level.folder->OpenChild(listedEntry.name);
    if (!entry) continue;
    const std::uint64_t id = entry->FileId();
    if (listedEntry.fileId != 0 && id != 0 && id != listedEntry.fileId) continue;
    const std::uint32_t attributes = entry->Attributes();
    // A link is removed as itself, never entered; where the platform cannot
    // open it as itself, it stays.
    if ((attributes | listedEntry.attributes) & attributes::kReparsePoint) {
      if (attributes & attributes::kReparsePoint) entry->Remove();
      continue;
    }
    if (!IsInside(entry->FinalPath(), inside)) continue;
    if (attributes & attributes::kFolder) {
      std::vector<ListedEntry> inner = entry->List();
      levels.push_back({std::move(entry), std::move(inner)});
    } else {
      entry->Remove();
    }
  }
}

}  // namespace mivora::AllDel
