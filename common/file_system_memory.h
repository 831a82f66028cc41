#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/file_system.h"

namespace mivora {

// A file system in memory. Paths compare as the platform compares them: letter
// case is ignored and a run of backslashes counts as one.
class FileSystemMemory final : public FileSystem {
 public:
  explicit FileSystemMemory(std::wstring windowsFolder = L"C:\\WINDOWS")
      : windowsFolder_(std::move(windowsFolder)) {}

  // Adds the entry, and the folders above it that are missing, at the end of
  // its folder's listing.
  void AddFile(const std::wstring& path, std::uint32_t attributes = attributes::kArchive,
               bool readable = true);
  void AddFolder(const std::wstring& path, std::uint32_t attributes = attributes::kFolder);
  void SetWindowsFolder(std::wstring folder) { windowsFolder_ = std::move(folder); }
  bool Exists(const std::wstring& path) const;

  std::vector<std::wstring> ListNames(const std::wstring& pattern, std::uint32_t mask) override;
  std::optional<std::uint32_t> Attributes(const std::wstring& path) override;
  bool RemoveFile(const std::wstring& path) override;
  bool RemoveFolder(const std::wstring& path) override;
  bool CanOpenForReading(const std::wstring& path) override;
  std::wstring WindowsFolder() override { return windowsFolder_; }

 private:
  struct Entry {
    std::wstring name;  // as given, for listings
    std::uint32_t attributes = 0;
    bool readable = true;
    std::vector<std::wstring> children;  // keys, in listing order
  };

  static std::wstring Key(const std::wstring& path);
  static std::wstring ParentKey(const std::wstring& key);
  void Add(const std::wstring& path, std::uint32_t attributes, bool readable);
  void Unlink(const std::wstring& key);

  std::map<std::wstring, Entry> entries_;
  std::wstring windowsFolder_;
};

}  // namespace mivora
