// A decompressor for the tests: called as mivtray calls one,
//   "PROGRAM" [-wait] [-slow] [-fail] -d<work folder> <archive>   (the archive quoted when it
//   holds a blank)
// it writes its command line to command-line.txt beside itself, waits a
// moment, as a real one takes its time, and then extracts the stored
// (uncompressed) entries of a ZIP archive into the work folder + the archive's
// base name + "\". With -fail it ends with an error after extracting; with
// -slow it first writes a file there every two seconds for a minute and a half,
// as a large archive keeps one busy.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.rfind(L'\\'));
}

void WriteAll(const std::wstring& path, const void* bytes, std::size_t size) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr);
  ::CloseHandle(file);
}

std::vector<char> ReadAll(const std::wstring& path) {
  std::vector<char> bytes;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(::GetFileSize(file, nullptr));
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  return bytes;
}

std::uint32_t Little(const char* at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
  return value;
}

void Extract(const std::wstring& archive, const std::wstring& into) {
  const std::vector<char> zip = ReadAll(archive);
  ::CreateDirectoryW(into.c_str(), nullptr);
  std::size_t at = 0;
  while (at + 30 <= zip.size() && Little(&zip[at], 4) == 0x04034b50) {
    const std::uint32_t size = Little(&zip[at + 18], 4);
    const std::uint32_t nameLength = Little(&zip[at + 26], 2);
    const std::uint32_t extraLength = Little(&zip[at + 28], 2);
    std::string name(&zip[at + 30], nameLength);
    const std::size_t data = at + 30 + nameLength + extraLength;
    std::wstring path = into;
    for (char c : name) {
      if (c == '/') {
        ::CreateDirectoryW(path.c_str(), nullptr);
        path += L'\\';
      } else {
        path += static_cast<wchar_t>(static_cast<unsigned char>(c));
      }
    }
    if (!name.empty() && name.back() != '/') WriteAll(path, &zip[data], size);
    at = data + size;
  }
}

}  // namespace

int wmain() {
  const std::wstring commandLine = ::GetCommandLineW();
  const std::string utf8(commandLine.begin(), commandLine.end());  // the tests' paths are ASCII
  WriteAll(OwnFolder() + L"\\command-line.txt", utf8.data(), utf8.size());

  const auto folderAt = commandLine.find(L" -d");
  if (folderAt == std::wstring::npos) return 2;
  const auto blank = commandLine.find(L' ', folderAt + 3);
  if (blank == std::wstring::npos) return 2;
  const std::wstring work = commandLine.substr(folderAt + 3, blank - folderAt - 3);
  std::wstring archive = commandLine.substr(blank + 1);
  if (archive.size() >= 2 && archive.front() == L'"')
    archive = archive.substr(1, archive.size() - 2);
  const std::wstring name = archive.substr(archive.rfind(L'\\') + 1);

  // " -wait" makes it take longer than any test waits.
  ::Sleep(commandLine.find(L" -wait ") != std::wstring::npos ? 120000 : 700);
  ::CreateDirectoryW(work.c_str(), nullptr);
  const std::wstring into = work + name.substr(0, name.find(L'.')) + L"\\";
  if (commandLine.find(L" -slow ") != std::wstring::npos) {
    ::CreateDirectoryW(into.c_str(), nullptr);
    for (int part = 0; part < 45; ++part) {
      const std::string text = "part " + std::to_string(part) + "\n";
      WriteAll(into + L"part" + std::to_wstring(part) + L".txt", text.data(), text.size());
      ::Sleep(2000);
    }
  }
  Extract(archive, into);
  return commandLine.find(L" -fail ") != std::wstring::npos ? 3 : 0;
}
