#pragma once

#include <atomic>

#include <map>
#include <string>
#include <vector>

#include "common/file_system.h"
#include "common/memory/path_key.h"

namespace mivora {

// A file system in memory. Paths compare as the platform compares them: letter
// case is ignored and a run of backslashes counts as one. Links to folders are
// followed wherever a path goes through them, and at its end when it ends in a
// backslash, as the platform follows them.
class FileSystemMemory final : public FileSystem {
 public:
  explicit FileSystemMemory(std::wstring windowsFolder = L"C:\\WINDOWS")
      : windowsFolder_(std::move(windowsFolder)) {}

  // Adds the entry, and the folders above it that are missing, at the end of
  // its folder's listing.
  void AddFile(const std::wstring& path, std::uint32_t attributes = attributes::kArchive,
               bool readable = true);
  // A file with these bytes.
  void AddFile(const std::wstring& path, std::string content);
  void AddFolder(const std::wstring& path, std::uint32_t attributes = attributes::kFolder);
  // A link (a junction or a symbolic link to a folder) at path, pointing at target.
  void AddLink(const std::wstring& path, const std::wstring& target);
  // Removes the entry and everything below it, as another program may.
  void RemoveTree(const std::wstring& path);
  // The entry was made by another account of the machine.
  void GiveToAnotherAccount(const std::wstring& path);
  void SetWindowsFolder(std::wstring folder) { windowsFolder_ = std::move(folder); }
  // The path is also known by a short name, as a file system of Windows gives one.
  void AddShortName(const std::wstring& shortPath, const std::wstring& longPath) {
    shortNames_[PathKey(shortPath)] = longPath;
  }
  bool Exists(const std::wstring& path) const;
  // Files opened for reading and not closed yet.
  int OpenFiles() const { return openFiles_; }

  std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t mask) override;
  std::optional<std::uint32_t> Attributes(const std::wstring& path) override;
  std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring& path) override;
  bool CanOpenForReading(const std::wstring& path) override;
  std::unique_ptr<ReadableFile> OpenForReading(const std::wstring& path) override;
  std::wstring WindowsFolder() override { return windowsFolder_; }
  std::wstring LongPathName(const std::wstring& path) override {
    const auto found = shortNames_.find(PathKey(path));
    return found == shortNames_.end() ? path : found->second;
  }

 private:
  class Opened;
  struct Entry {
    std::wstring name;  // as given, for listings
    std::uint32_t attributes = 0;
    bool readable = true;
    bool foreign = false;
    std::string content;
    int id = 0;                          // tells an entry from a later one made at the same path
    std::vector<std::wstring> children;  // keys, in listing order
    std::wstring linkTarget;             // the key a link points at; empty for others
  };

  static std::wstring Key(const std::wstring& path);
  static std::wstring ParentKey(const std::wstring& key);
  // The key of the entry a path names, through the links on its way; the last
  // part is followed only when asked.
  std::wstring Locate(const std::wstring& path, bool followLast) const;
  Entry& Add(const std::wstring& path, std::uint32_t attributes, bool readable);
  void Unlink(const std::wstring& key);

  std::map<std::wstring, Entry> entries_;
  std::wstring windowsFolder_;
  int made_ = 0;
  std::atomic<int> openFiles_{0};  // files may be read on several threads
  std::map<std::wstring, std::wstring> shortNames_;
};

}  // namespace mivora
