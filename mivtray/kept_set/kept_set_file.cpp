#include "mivtray/kept_set/kept_set_file.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <utility>

#include "common/text_case.h"
#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

namespace {

constexpr DWORD kChunk = 1 << 20;

std::wstring Folder() {
  wchar_t* found = nullptr;
  const HRESULT got = ::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found);
  const win32::UniqueCoTaskMemory<wchar_t> owned(found);
  return SUCCEEDED(got) && found ? std::wstring(found) + L"\\Mivora" : std::wstring();
}

win32::UniqueFileHandle OpenToRead(const std::wstring& path) {
  return win32::UniqueFileHandle(::CreateFileW(path.c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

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

constexpr wchar_t kFileName[] = L"last-fonts.txt";
// An end writes the set under a name of its own first: "last-fonts." and a
// number, ".writing".
constexpr wchar_t kWritingPattern[] = L"last-fonts.*.writing";

std::optional<KeptSetFile::Stamp> StampOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return std::nullopt;
  const auto wide = [](DWORD high, DWORD low) { return std::uint64_t{high} << 32 | low; };
  return KeptSetFile::Stamp{
      info.dwVolumeSerialNumber, wide(info.nFileIndexHigh, info.nFileIndexLow),
      wide(info.nFileSizeHigh, info.nFileSizeLow),
      wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
}

// The bytes of the file from at on, written after what the file holds already.
bool CopyFrom(HANDLE from, std::uint64_t at, HANDLE to) {
  std::string piece(kChunk, '\0');
  for (;;) {
    piece.resize(kChunk);
    if (!ReadAt(from, at, piece)) return false;
    if (piece.empty()) return true;
    if (!WriteAll(to, piece.data(), piece.size())) return false;
    at += piece.size();
  }
}

// The whole lines of another file (as far as a start reads one) that the
// text does not name, each with its line end.
std::string LinesNotIn(HANDLE other, const std::string& text) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(other, &size)) return {};
  const auto whole = static_cast<std::uint64_t>(size.QuadPart);
  std::string read(
      static_cast<std::size_t>(std::min<std::uint64_t>(whole, KeptSetFile::kMostBytes)), '\0');
  if (!ReadAt(other, 0, read)) return {};
  std::size_t used = 0;
  std::unordered_set<std::wstring> named;
  for (const std::wstring& path : KeptSetPaths(text)) named.insert(FoldedName(path));
  std::string kept;
  for (const KeptLine& line :
       ReadKeptLines(read, read.size() == whole, KeptSetFile::kMostLines, used)) {
    if (named.insert(FoldedName(line.path)).second) kept += line.text + "\r\n";
  }
  return kept;
}

// A file of a name no other has, in the folder, to write into: none when
// none could be made.
std::pair<std::wstring, win32::UniqueFileHandle> NewFileToWrite(const std::wstring& folder) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::uint64_t number =
        ::GetTickCount64() * 1000003u + ::GetCurrentProcessId() * 7919u + attempt;
    wchar_t name[64];
    std::swprintf(name, 64, L"last-fonts.%016llx.writing", static_cast<unsigned long long>(number));
    std::wstring path = folder + L"\\" + name;
    win32::UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return {std::move(path), std::move(file)};
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return {};
}

}  // namespace

std::wstring KeptSetFile::Path() {
  const std::wstring folder = Folder();
  return folder.empty() ? folder : folder + L"\\" + kFileName;
}

std::optional<KeptSetFile::Contents> KeptSetFile::Read(std::size_t mostLines) {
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
  contents.stamp = StampOf(file.get()).value_or(Stamp{});
  std::size_t used = 0;
  contents.lines = ReadKeptLines(text, text.size() == whole, mostLines, used);
  contents.restAt = used;
  // The rest is only counted, a piece at a time.
  std::string piece(kChunk, '\0');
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

bool KeptSetFile::Write(const std::string& text, const std::optional<Rest>& rest) {
  const std::wstring folder = Folder();
  if (folder.empty()) return false;
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = folder + L"\\" + kFileName;
  // A name of its own: another program may hold any name chosen in advance.
  auto [written, file] = NewFileToWrite(folder);
  if (!file) return false;
  bool whole = WriteAll(file.get(), text.data(), text.size());
  if (whole && rest) {
    // The file there now: the one read, another one, or none.
    win32::UniqueFileHandle there = OpenToRead(path);
    const std::optional<Stamp> stamp = there ? StampOf(there.get()) : std::nullopt;
    if (stamp && *stamp == rest->stamp) {
      // The lines a start did not load go on as they were, or nothing is written.
      whole = rest->at == 0 || CopyFrom(there.get(), rest->at, file.get());
    } else if (there) {
      const std::string lines = LinesNotIn(there.get(), text);
      whole = WriteAll(file.get(), lines.data(), lines.size());
    }
  }
  whole = whole && ::FlushFileBuffers(file.get());
  file.reset();
  if (whole && ::MoveFileExW(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  ::DeleteFileW(written.c_str());
  return false;
}

void KeptSetFile::Remove() {
  const std::wstring path = Path();
  if (!path.empty()) ::DeleteFileW(path.c_str());
  RemoveUnfinishedWrites();
}

void KeptSetFile::RemoveUnfinishedWrites() {
  const std::wstring folder = Folder();
  if (folder.empty()) return;
  WIN32_FIND_DATAW found{};
  win32::UniqueFindHandle listing(
      ::FindFirstFileW((folder + L"\\" + kWritingPattern).c_str(), &found));
  if (!listing) return;
  do {
    // Only a plain file of that name: never a folder or a link, nor what it points to.
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
  } while (::FindNextFileW(listing.get(), &found));
}

}  // namespace mivora::mivtray
