#include "intake/folder_scanner.h"

namespace mivora {

namespace {

bool IsFolder(std::uint32_t attributes) { return (attributes & attributes::kFolder) != 0; }

// A junction, symbolic link or mount point leads elsewhere, maybe back up the
// tree: it is collected as an entry of its own, never entered.
bool IsEnterable(std::uint32_t attributes) {
  return IsFolder(attributes) && !(attributes & attributes::kReparsePoint);
}

constexpr std::uint32_t kNoFolder = 0xFFFFFFFF;

}  // namespace

void Fsaiki::ScanGo(const std::wstring& Fpath, TextSink* InfoObj) {
  Lst_.clear();
  DLst_.clear();
  entered_ = {{kNoFolder, Fpath}};
  path_ = Fpath;
  if (InfoObj) InfoRef_ = InfoObj;
  // Depth first, as a recursion would go: a folder's sub-folders are walked
  // in listing order, then its own entries collected.
  std::vector<Level> levels;
  Enter(levels, 0);
  while (!levels.empty()) {
    Level& level = levels.back();
    while (level.next < level.entries.size() &&
           !IsEnterable(level.entries[level.next].attributes)) {
      ++level.next;
    }
    if (level.next < level.entries.size()) {
      const std::wstring& name = level.entries[level.next++].name;
      path_.resize(level.pathLength);
      path_ += L"\\" + name;
      entered_.push_back({level.folder, name});
      Enter(levels, static_cast<std::uint32_t>(entered_.size() - 1));
      continue;
    }
    Collect(level);
    levels.pop_back();
  }
  if (InfoRef_) InfoRef_->SetText(L"...OK");
}

// Lists the folder the walk's path names, in full before anything below it.
void Fsaiki::Enter(std::vector<Level>& levels, std::uint32_t folder) {
  std::vector<ListedEntry> listed = files_.List(path_ + L"\\*.*", attributes::kFolder);
  if (InfoRef_) InfoRef_->SetText(path_);
  Level level{folder, path_.size(), {}};
  level.entries.reserve(listed.size());
  for (ListedEntry& entry : listed) {
    if (entry.name != L"." && entry.name != L"..") level.entries.push_back(std::move(entry));
    events_.DoEvents();
  }
  levels.push_back(std::move(level));
}

// The attributes the listing reported serve both passes.
void Fsaiki::Collect(const Level& level) {
  for (const ListedEntry& entry : level.entries) {
    (IsFolder(entry.attributes) ? DLst_ : Lst_).push_back({level.folder, entry.name});
    events_.DoEvents();
  }
}

std::wstring Fsaiki::PathOf(const std::vector<Entry>& list, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  const Entry& entry = list[static_cast<std::size_t>(index)];
  std::vector<const std::wstring*> names{&entry.name};
  std::size_t length = entry.name.size();
  for (std::uint32_t folder = entry.folder; folder != kNoFolder; folder = entered_[folder].folder) {
    names.push_back(&entered_[folder].name);
    length += entered_[folder].name.size() + 1;
  }
  std::wstring path;
  path.reserve(length);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!path.empty() || name != names.rbegin()) path += L"\\";
    path += **name;
  }
  return path;
}

}  // namespace mivora
