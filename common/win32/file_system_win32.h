/*
 * Gives the program its file and folder access on Windows behind the FileSystem interface; the
 * class adds no fields, so it keeps nothing of its own between one call and the next.
 */
#pragma once

#include "common/file_system.h"

namespace mivora {

class FileSystemWin32 final : public FileSystem {
 public:
  std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t mask) override;
  std::optional<std::uint32_t> Attributes(const std::wstring& path) override;
  std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring& path) override;
  bool CanOpenForReading(const std::wstring& path) override;
  std::unique_ptr<ReadableFile> OpenForReading(const std::wstring& path) override;
  std::wstring WindowsFolder() override;
  std::wstring LongPathName(const std::wstring& path) override;
};

}  // namespace mivora
