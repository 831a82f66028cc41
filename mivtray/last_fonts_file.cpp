#include "mivtray/last_fonts_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "common/win32/unique_handle.h"
#include "mivtray/rules/last_fonts.h"

namespace mivora::mivtray {

namespace {

// Far more than the paths of every font a user could list.
constexpr DWORD kLargestFile = 16 * 1024 * 1024;

std::wstring Folder() {
  wchar_t* found = nullptr;
  std::wstring folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found))) {
    folder = std::wstring(found) + L"\\Mivora";
  }
  ::CoTaskMemFree(found);
  return folder;
}

}  // namespace

std::wstring LastFontsFile::Path() {
  const std::wstring folder = Folder();
  return folder.empty() ? folder : folder + L"\\last-fonts.txt";
}

std::vector<std::wstring> LastFontsFile::Read() {
  const std::wstring path = Path();
  if (path.empty()) return {};
  win32::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return {};
  std::string text(static_cast<std::size_t>(std::min<LONGLONG>(size.QuadPart, kLargestFile)), '\0');
  DWORD read = 0;
  if (!text.empty() &&
      !::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) {
    return {};
  }
  text.resize(read);
  return LastFontsPaths(text);
}

bool LastFontsFile::Write(const std::vector<std::wstring>& paths) {
  const std::wstring folder = Folder();
  if (folder.empty()) return false;
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = folder + L"\\last-fonts.txt";
  const std::wstring written = path + L".new";
  const std::string text = LastFontsText(paths);
  {
    win32::UniqueFileHandle file(::CreateFileW(written.c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD done = 0;
    const bool whole =
        ::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr) &&
        done == text.size() && ::FlushFileBuffers(file.get());
    if (!whole) {
      file.reset();
      ::DeleteFileW(written.c_str());
      return false;
    }
  }
  if (::MoveFileExW(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  ::DeleteFileW(written.c_str());
  return false;
}

void LastFontsFile::Remove() {
  const std::wstring path = Path();
  if (!path.empty()) ::DeleteFileW(path.c_str());
}

}  // namespace mivora::mivtray
