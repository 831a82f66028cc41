#include "common/win32/file_system_win32.h"

#include <windows.h>

#include "common/win32/long_path.h"
#include "common/win32/unique_handle.h"

// Paths of MAX_PATH characters or more go to the platform in their long form.
namespace mivora {

namespace {

// Keeps the system from asking the user to insert a disk while a path is tried.
class QuietErrors {
 public:
  QuietErrors() { ::SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  ~QuietErrors() { ::SetThreadErrorMode(previous_, nullptr); }

 private:
  DWORD previous_ = 0;
};

}  // namespace

std::vector<ListedEntry> FileSystemWin32::List(const std::wstring& pattern, std::uint32_t mask) {
  QuietErrors quiet;
  std::vector<ListedEntry> listed;
  WIN32_FIND_DATAW found;
  win32::UniqueFindHandle find(::FindFirstFileExW(win32::ReachablePath(pattern).c_str(),
                                                  FindExInfoBasic, &found, FindExSearchNameMatch,
                                                  nullptr, FIND_FIRST_EX_LARGE_FETCH));
  if (!find) return listed;
  const DWORD listedOnlyOnRequest =
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
  do {
    if ((found.dwFileAttributes & listedOnlyOnRequest & ~mask) == 0) {
      listed.push_back({found.cFileName, found.dwFileAttributes});
    }
  } while (::FindNextFileW(find.get(), &found));
  return listed;
}

std::optional<std::uint32_t> FileSystemWin32::Attributes(const std::wstring& path) {
  QuietErrors quiet;
  const DWORD attributes = ::GetFileAttributesW(win32::ReachablePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

bool FileSystemWin32::RemoveFile(const std::wstring& path) {
  return ::DeleteFileW(win32::ReachablePath(path).c_str()) != FALSE;
}

bool FileSystemWin32::RemoveFolder(const std::wstring& path) {
  return ::RemoveDirectoryW(win32::ReachablePath(path).c_str()) != FALSE;
}

bool FileSystemWin32::CanOpenForReading(const std::wstring& path) {
  QuietErrors quiet;
  // Without backup semantics a folder cannot be opened, so it is never taken for a file.
  win32::UniqueFileHandle file(::CreateFileW(win32::ReachablePath(path).c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                             nullptr));
  return static_cast<bool>(file);
}

std::wstring FileSystemWin32::WindowsFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  UINT length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
  if (length >= folder.size()) {
    folder.resize(length);
    length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) length = 0;
  }
  folder.resize(length);
  return folder;
}

}  // namespace mivora
