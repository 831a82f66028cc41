/*
 * Keeps files and folders in one flat map whose keys are normalized paths; the tree exists only as
 * the list of child keys in each entry. Paths pass through Key before a lookup, so different
 * spellings meet at one entry. Add and Unlink keep the map and the child lists in step, and
 * listings and removals rely on that.
 */
#include "common/file_system_memory.h"

#include <algorithm>
#include <cwctype>

namespace mivora {

// Gives one spelling per path: "C:\Fonts\\A.TTF" becomes "c:\fonts\a.ttf". A closing backslash is
// dropped unless it is the whole key.
std::wstring FileSystemMemory::Key(const std::wstring& path) {
  std::wstring key;
  for (wchar_t c : path) {
    if (c == L'\\' && !key.empty() && key.back() == L'\\') continue;
    key.push_back(static_cast<wchar_t>(std::towlower(c)));
  }
  if (key.size() > 1 && key.back() == L'\\') key.pop_back();
  return key;
}

std::wstring FileSystemMemory::ParentKey(const std::wstring& key) {
  const auto slash = key.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : key.substr(0, slash);
}

void FileSystemMemory::Add(const std::wstring& path, std::uint32_t attributes, bool readable) {
  const std::wstring key = Key(path);
  const std::wstring parent = ParentKey(key);
  // Missing folders are made first, by recursion that ends at a part without a parent, such as
  // "c:", so the parent is there when its child list grows below.
  if (!parent.empty() && entries_.count(parent) == 0) {
    AddFolder(path.substr(0, path.find_last_of(L'\\')));
  }
  auto [entry, added] = entries_.try_emplace(key);
  entry->second.name = path.substr(path.find_last_of(L'\\') + 1);
  entry->second.attributes = attributes;
  entry->second.readable = readable;
  // Only a new key is appended: a path added again keeps its children and its place in the
  // listing, and is not listed twice.
  if (added && !parent.empty()) entries_[parent].children.push_back(key);
}

void FileSystemMemory::AddFile(const std::wstring& path, std::uint32_t attributes, bool readable) {
  Add(path, attributes & ~attributes::kFolder, readable);
}

void FileSystemMemory::AddFolder(const std::wstring& path, std::uint32_t attributes) {
  Add(path, attributes | attributes::kFolder, false);
}

bool FileSystemMemory::Exists(const std::wstring& path) const {
  return entries_.count(Key(path)) != 0;
}

std::vector<std::wstring> FileSystemMemory::ListNames(const std::wstring& pattern,
                                                      std::uint32_t mask) {
  const std::wstring suffix = L"\\*.*";
  if (pattern.size() < suffix.size() ||
      pattern.compare(pattern.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return {};
  }
  auto folder = entries_.find(Key(pattern.substr(0, pattern.size() - suffix.size())));
  if (folder == entries_.end() || !(folder->second.attributes & attributes::kFolder)) return {};
  const std::uint32_t listedOnlyOnRequest =
      attributes::kHidden | attributes::kSystem | attributes::kFolder;
  std::vector<std::wstring> names;
  if (mask & attributes::kFolder) names = {L".", L".."};
  for (const auto& child : folder->second.children) {
    const Entry& entry = entries_.at(child);
    // A hidden file (0x22) with mask 0x10 leaves 0x02 and is skipped; the read-only and archive
    // bits do not count.
    if ((entry.attributes & listedOnlyOnRequest & ~mask) == 0) names.push_back(entry.name);
  }
  return names;
}

std::optional<std::uint32_t> FileSystemMemory::Attributes(const std::wstring& path) {
  auto found = entries_.find(Key(path));
  if (found == entries_.end()) return std::nullopt;
  return found->second.attributes;
}

// The callers pass the key stored in the entry itself, so the erase comes last and key must not be
// read after it.
void FileSystemMemory::Unlink(const std::wstring& key) {
  const std::wstring parent = ParentKey(key);
  auto folder = entries_.find(parent);
  if (folder != entries_.end()) {
    auto& children = folder->second.children;
    children.erase(std::remove(children.begin(), children.end(), key), children.end());
  }
  entries_.erase(key);
}

bool FileSystemMemory::RemoveFile(const std::wstring& path) {
  auto found = entries_.find(Key(path));
  if (found == entries_.end()) return false;
  const std::uint32_t attrs = found->second.attributes;
  if (attrs & (attributes::kFolder | attributes::kReadOnly)) return false;
  Unlink(found->first);
  return true;
}

bool FileSystemMemory::RemoveFolder(const std::wstring& path) {
  auto found = entries_.find(Key(path));
  if (found == entries_.end()) return false;
  // Unlink takes away a single entry, so a folder with children is refused: their entries would
  // stay in the map without a folder that lists them.
  if (!(found->second.attributes & attributes::kFolder) || !found->second.children.empty()) {
    return false;
  }
  Unlink(found->first);
  return true;
}

bool FileSystemMemory::CanOpenForReading(const std::wstring& path) {
  auto found = entries_.find(Key(path));
  return found != entries_.end() && !(found->second.attributes & attributes::kFolder) &&
         found->second.readable;
}

}  // namespace mivora
