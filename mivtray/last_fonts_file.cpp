/*
 * Stores the kept set as a text file in the user's local application data. Read parses a limited
 * first part into lines and only counts what follows, returning the offset where the parsed part
 * ended. Write takes that offset back, puts new text before the old file's bytes from there on,
 * and builds everything in a temporary file that replaces the old one only when complete.
 */
#include "mivtray/last_fonts_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

namespace {

constexpr DWORD kChunk = 1 << 20;

std::wstring Folder() {
  wchar_t* found = nullptr;
  std::wstring folder;
  // The buffer has to be freed whether or not the call succeeds; on failure the folder stays
  // empty, which callers take as no place to store.
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found))) {
    folder = std::wstring(found) + L"\\Mivora";
  }
  ::CoTaskMemFree(found);
  return folder;
}

win32::UniqueFileHandle OpenToRead(const std::wstring& path) {
  return win32::UniqueFileHandle(::CreateFileW(path.c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// The buffer's size on entry is the number of bytes wanted. It shrinks to what was read, so
// success with an empty buffer means the end of the file.
bool ReadAt(HANDLE file, std::uint64_t at, std::string& buffer) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(at);
  DWORD read = 0;
  if (!::SetFilePointerEx(file, to, nullptr, FILE_BEGIN) ||
      !::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
    buffer.clear();
    return false;
  }
  buffer.resize(read);
  return true;
}

bool WriteAll(HANDLE file, const char* data, std::size_t size) {
  DWORD done = 0;
  return ::WriteFile(file, data, static_cast<DWORD>(size), &done, nullptr) && done == size;
}

}  // namespace

std::wstring LastFontsFile::Path() {
  const std::wstring folder = Folder();
  return folder.empty() ? folder : folder + L"\\last-fonts.txt";
}

std::optional<LastFontsFile::Contents> LastFontsFile::Read(std::size_t mostLines) {
  const std::wstring path = Path();
  if (path.empty()) return std::nullopt;
  win32::UniqueFileHandle file = OpenToRead(path);
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return std::nullopt;
  const auto whole = static_cast<std::uint64_t>(size.QuadPart);
  std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(whole, kMostBytes)), '\0');
  if (!ReadAt(file.get(), 0, text)) return std::nullopt;
  Contents contents;
  std::size_t used = 0;
  // The second argument tells whether the text reaches the file's end or was cut at kMostBytes.
  contents.lines = KeptLines(text, text.size() == whole, mostLines, used);
  contents.restAt = used;
  // The rest is only counted, a piece at a time.
  std::string piece(kChunk, '\0');
  // Kept across pieces, so a line split between two counts once. Blank lines and the second half
  // of a CR LF pair add nothing: "a\r\n\r\nb" counts 2.
  bool lineOpen = false;
  for (std::uint64_t at = used; at < whole; at += piece.size()) {
    piece.resize(kChunk);
    if (!ReadAt(file.get(), at, piece) || piece.empty()) break;
    for (const char c : piece) {
      if (c == '\n' || c == '\r') {
        if (lineOpen) ++contents.restLines;
        lineOpen = false;
      } else {
        lineOpen = true;
      }
    }
  }
  if (lineOpen) ++contents.restLines;
  return contents;
}

bool LastFontsFile::Write(const std::string& text, std::uint64_t restAt) {
  const std::wstring folder = Folder();
  if (folder.empty()) return false;
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = folder + L"\\last-fonts.txt";
  // A name of its own: another program may hold any name chosen in advance.
  wchar_t written[MAX_PATH + 1] = {};
  // GetTempFileNameW takes a folder of at most MAX_PATH - 14 characters; it also creates the file,
  // which is reopened below.
  if (folder.size() > MAX_PATH - 14 || !::GetTempFileNameW(folder.c_str(), L"lf", 0, written)) {
    return false;
  }
  bool whole = false;
  {
    // This block closes both files before the move, which an open handle without delete sharing
    // would block.
    win32::UniqueFileHandle file(::CreateFileW(written, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    whole = file && WriteAll(file.get(), text.data(), text.size());
    if (whole && restAt > 0) {
      // The lines a start did not load go on as they were, or nothing is written.
      win32::UniqueFileHandle old = OpenToRead(path);
      whole = static_cast<bool>(old);
      std::string piece(kChunk, '\0');
      for (std::uint64_t at = restAt; whole;) {
        piece.resize(kChunk);
        whole = ReadAt(old.get(), at, piece);
        if (piece.empty()) break;
        whole = whole && WriteAll(file.get(), piece.data(), piece.size());
        at += piece.size();
      }
    }
    // Flushed before the move, so the old set is not replaced by data still waiting in the cache.
    whole = whole && ::FlushFileBuffers(file.get());
  }
  if (whole && ::MoveFileExW(written, path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  ::DeleteFileW(written);
  return false;
}

void LastFontsFile::Remove() {
  const std::wstring path = Path();
  if (!path.empty()) ::DeleteFileW(path.c_str());
}

}  // namespace mivora::mivtray
