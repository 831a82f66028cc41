/*
 * Keeps files, folders and links in one flat map of normalized paths, with the tree held as child
 * keys in each entry. Lookups by path go through Locate, which replaces links on the way by their
 * targets; Add and Unlink work on plain keys and keep the map and the child lists in step. An
 * opened entry remembers a key and an id rather than the entry, and checks both again before it
 * lists or removes. A file opened for reading holds its own copy of the bytes and is counted until
 * it is closed.
 */
#include "common/memory/file_system_memory.h"

#include <algorithm>

#include "common/memory/path_key.h"

namespace mivora {

namespace {

constexpr int kMostLinksFollowed = 32;  // as the platform, it gives up on a loop

}  // namespace

std::wstring FileSystemMemory::Key(const std::wstring& path) { return PathKey(path); }

std::wstring FileSystemMemory::ParentKey(const std::wstring& key) {
  const auto slash = key.rfind(L'\\');
  return slash == std::wstring::npos ? std::wstring() : key.substr(0, slash);
}

// Builds the key part by part and swaps in the target whenever the part built so far is a link.
// With "c:\l" pointing at "d:\x", the path "c:\l\a.ttf" gives "d:\x\a.ttf", while "c:\l" alone
// stays as it is unless the last part is followed. The result may name no entry; the callers look
// it up themselves.
std::wstring FileSystemMemory::Locate(const std::wstring& path, bool followLast) const {
  // As on the platform, "link\\" names what the link points to.
  followLast = followLast || (!path.empty() && path.back() == L'\\');
  const std::wstring key = Key(path);
  std::wstring located;
  std::size_t start = 0;
  int followed = 0;
  for (;;) {
    const std::size_t slash = key.find(L'\\', start);
    const bool last = slash == std::wstring::npos;
    located += (located.empty() ? L"" : L"\\") + key.substr(start, last ? key.npos : slash - start);
    if (!last || followLast) {
      // A target may be a link too, so the lookup repeats until it meets an entry that is no link,
      // or none at all.
      for (auto entry = entries_.find(located);
           entry != entries_.end() && !entry->second.linkTarget.empty();
           entry = entries_.find(located)) {
        // The count runs over the whole path, not per part. Two links that point at each other end
        // here at the 33rd step, with an empty key.
        if (++followed > kMostLinksFollowed) return {};
        located = entry->second.linkTarget;
      }
    }
    if (last) return located;
    start = slash + 1;
  }
}

// Takes the path as written, without following links: what should be seen through a link has to be
// added under the link's target.
FileSystemMemory::Entry& FileSystemMemory::Add(const std::wstring& path, std::uint32_t attributes,
                                               bool readable) {
  const std::wstring key = Key(path);
  const std::wstring parent = ParentKey(key);
  if (!parent.empty() && entries_.count(parent) == 0) {
    AddFolder(path.substr(0, path.find_last_of(L'\\')));
  }
  auto [entry, added] = entries_.try_emplace(key);
  // Ids start at 1, which leaves 0 for "untold". A path added again keeps its id, so openings of
  // it stay valid; one removed and then added gets a new id, and older openings no longer match
  // it.
  if (added) entry->second.id = ++made_;
  entry->second.name = path.substr(path.find_last_of(L'\\') + 1);
  entry->second.attributes = attributes;
  entry->second.readable = readable;
  if (added && !parent.empty()) entries_[parent].children.push_back(key);
  return entry->second;
}

void FileSystemMemory::AddFile(const std::wstring& path, std::uint32_t attributes, bool readable) {
  Add(path, attributes & ~attributes::kFolder, readable);
}

void FileSystemMemory::AddFile(const std::wstring& path, std::string content) {
  Add(path, attributes::kArchive, true).content = std::move(content);
}

void FileSystemMemory::AddFolder(const std::wstring& path, std::uint32_t attributes) {
  Add(path, attributes | attributes::kFolder, false);
}

void FileSystemMemory::AddLink(const std::wstring& path, const std::wstring& target) {
  // The target is kept as a key because Locate puts it straight into the key it builds. It need
  // not exist.
  Add(path, attributes::kFolder | attributes::kReparsePoint, false).linkTarget = Key(target);
}

bool FileSystemMemory::Exists(const std::wstring& path) const {
  return entries_.count(Locate(path, false)) != 0;
}

std::vector<ListedEntry> FileSystemMemory::List(const std::wstring& pattern, std::uint32_t mask) {
  const std::wstring suffix = L"\\*.*";
  if (pattern.size() < suffix.size() ||
      pattern.compare(pattern.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return {};
  }
  auto folder = entries_.find(Locate(pattern.substr(0, pattern.size() - suffix.size()), true));
  if (folder == entries_.end() || !(folder->second.attributes & attributes::kFolder)) return {};
  const std::uint32_t listedOnlyOnRequest =
      attributes::kHidden | attributes::kSystem | attributes::kFolder;
  std::vector<ListedEntry> listed;
  if (mask & attributes::kFolder) {
    listed = {{L".", attributes::kFolder}, {L"..", attributes::kFolder}};
  }
  for (const auto& child : folder->second.children) {
    const Entry& entry = entries_.at(child);
    if ((entry.attributes & listedOnlyOnRequest & ~mask) == 0) {
      // The file id is left at 0 here; the listing of an opened folder fills it in.
      listed.push_back({entry.name, entry.attributes, entry.content.size()});
    }
  }
  return listed;
}

std::optional<std::uint32_t> FileSystemMemory::Attributes(const std::wstring& path) {
  auto found = entries_.find(Locate(path, false));
  if (found == entries_.end()) return std::nullopt;
  return found->second.attributes;
}

void FileSystemMemory::Unlink(const std::wstring& key) {
  auto folder = entries_.find(ParentKey(key));
  if (folder != entries_.end()) {
    auto& children = folder->second.children;
    children.erase(std::remove(children.begin(), children.end(), key), children.end());
  }
  entries_.erase(key);
}

void FileSystemMemory::RemoveTree(const std::wstring& path) {
  const std::wstring key = Locate(path, false);
  auto found = entries_.find(key);
  if (found == entries_.end()) return;
  // A copy, because each recursive call unlinks its child from the very list being walked. A link
  // has no children of its own here, so its target stays.
  const std::vector<std::wstring> children = found->second.children;
  for (const std::wstring& child : children) RemoveTree(child);
  Unlink(key);
}

void FileSystemMemory::GiveToAnotherAccount(const std::wstring& path) {
  auto found = entries_.find(Locate(path, false));
  if (found != entries_.end()) found->second.foreign = true;
}

// An entry as it was opened: once removed, or replaced by another at its
// path, it lists and removes nothing.
class FileSystemMemory::Opened final : public OpenedEntry {
 public:
  // Takes copies of the key, id and attributes and keeps no reference to the entry, which may be
  // erased while this object lives. The file system itself must outlive it.
  Opened(FileSystemMemory& files, std::wstring key, const Entry& entry)
      : files_(files), key_(std::move(key)), id_(entry.id), attributes_(entry.attributes) {}

  // The attributes as they were at the opening; later changes do not show.
  std::uint32_t Attributes() override { return attributes_; }
  std::wstring FinalPath() override { return key_; }
  bool OwnedByThisUser() override {
    const Entry* entry = Still();
    return !entry || !entry->foreign;
  }
  std::vector<ListedEntry> List() override {
    std::vector<ListedEntry> listed;
    const Entry* entry = Still();
    // A link carries the folder bit but lists nothing: its target's entries are not its own.
    if (!entry || !entry->linkTarget.empty()) return listed;
    for (const std::wstring& child : entry->children) {
      const Entry& found = files_.entries_.at(child);
      listed.push_back({found.name, found.attributes, found.content.size(),
                        static_cast<std::uint64_t>(found.id)});
    }
    return listed;
  }
  std::unique_ptr<OpenedEntry> OpenChild(const std::wstring& name) override {
    const Entry* entry = Still();
    if (!entry || !entry->linkTarget.empty()) return nullptr;
    const std::wstring key = PathKey(key_ + L"\\" + name);
    for (const std::wstring& child : entry->children) {
      // Only direct children match, so a name that reaches deeper, such as "a\b", finds nothing. A
      // child that is a link is opened as itself.
      if (child == key) return std::make_unique<Opened>(files_, child, files_.entries_.at(child));
    }
    return nullptr;
  }
  std::uint64_t FileId() override { return static_cast<std::uint64_t>(id_); }
  bool Remove() override {
    const Entry* entry = Still();
    if (!entry || (entry->attributes & attributes::kReadOnly)) return false;
    // A link goes by itself; what it points to stays.
    if (entry->linkTarget.empty() && !entry->children.empty()) return false;
    // From here on Still finds nothing under this id, so a second Remove returns false.
    files_.Unlink(key_);
    return true;
  }

 private:
  // The key alone is not enough: another entry may have been made at the same path, and only the
  // id tells them apart. The pointer holds just until the entry is erased, so each method asks
  // anew.
  const Entry* Still() const {
    auto found = files_.entries_.find(key_);
    return found != files_.entries_.end() && found->second.id == id_ ? &found->second : nullptr;
  }

  FileSystemMemory& files_;
  std::wstring key_;
  int id_;
  std::uint32_t attributes_;
};

std::unique_ptr<OpenedEntry> FileSystemMemory::OpenAsItself(const std::wstring& path) {
  // As itself: a link at the end of the path is not followed, one on the way is.
  std::wstring key = Locate(path, false);
  // Locate follows a last link when the path ends in a backslash, so the backslash is cut off to
  // stop at the link itself.
  if (!path.empty() && path.back() == L'\\') key = Locate(path.substr(0, path.size() - 1), false);
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  return std::make_unique<Opened>(*this, key, found->second);
}

namespace {

// Owns a copy of the bytes, so removing or changing the entry does not disturb a reader. The
// counter belongs to the file system, which must outlive this object.
class ReadableMemory final : public ReadableFile {
 public:
  ReadableMemory(std::string content, std::atomic<int>& open)
      : content_(std::move(content)), open_(open) {
    ++open_;
  }
  ~ReadableMemory() override { --open_; }
  std::uint64_t Size() override { return content_.size(); }
  std::string ReadAt(std::uint64_t offset, std::size_t count) override {
    // substr throws when the offset lies beyond the end, hence the check first. Of 10 bytes, a
    // read of 4 at offset 8 gives 2, and one at offset 10 gives none.
    if (offset >= content_.size()) return {};
    return content_.substr(static_cast<std::size_t>(offset), count);
  }

 private:
  std::string content_;
  std::atomic<int>& open_;
};

}  // namespace

std::unique_ptr<ReadableFile> FileSystemMemory::OpenForReading(const std::wstring& path) {
  // This check also ensures that the entry exists, as at would throw for a missing key.
  if (!CanOpenForReading(path)) return nullptr;
  return std::make_unique<ReadableMemory>(entries_.at(Locate(path, true)).content, openFiles_);
}

bool FileSystemMemory::CanOpenForReading(const std::wstring& path) {
  auto found = entries_.find(Locate(path, true));
  return found != entries_.end() && !(found->second.attributes & attributes::kFolder) &&
         found->second.readable;
}

}  // namespace mivora
