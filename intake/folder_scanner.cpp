#include "intake/folder_scanner.h"

namespace mivora {

namespace {

bool IsFolder(std::uint32_t attributes) { return (attributes & attributes::kFolder) != 0; }

// A junction, symbolic link or mount point leads elsewhere, maybe back up the
// tree: it is collected as an entry of its own, never entered.
bool IsEnterable(std::uint32_t attributes) {
  return IsFolder(attributes) && !(attributes & attributes::kReparsePoint);
}

}  // namespace

void Fsaiki::ScanGo(const std::wstring& Fpath, TextSink* InfoObj) {
  Lst_.clear();
  DLst_.clear();
  if (InfoObj) InfoRef_ = InfoObj;
  ScanDir(Fpath);
  if (InfoRef_) InfoRef_->SetText(L"...OK");
}

void Fsaiki::ScanDir(const std::wstring& P) {
  if (Full()) return;
  std::vector<ListedEntry> listed = files_.List(P + L"\\*.*", attributes::kFolder);
  if (InfoRef_) InfoRef_->SetText(P);
  std::vector<ListedEntry> entries;
  entries.reserve(listed.size());
  for (ListedEntry& entry : listed) {
    if (entry.name != L"." && entry.name != L"..") entries.push_back(std::move(entry));
    events_.DoEvents();
  }
  // The attributes the listing reported serve both passes.
  for (const ListedEntry& entry : entries) {
    if (IsEnterable(entry.attributes)) ScanDir(P + L"\\" + entry.name);
  }
  for (const ListedEntry& entry : entries) {
    if (Full()) return;
    (IsFolder(entry.attributes) ? DLst_ : Lst_).push_back(P + L"\\" + entry.name);
    events_.DoEvents();
  }
}

std::wstring Fsaiki::Entry(const std::vector<std::wstring>& list, std::int16_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

}  // namespace mivora
