/*
 * Resolves paths to their full form and gives long ones the prefix that lifts the MAX_PATH limit,
 * leaving short ones and devices plain.
 */
#include "common/win32/long_path.h"

#include <windows.h>

namespace mivora::win32 {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, std::wstring_view start) {
  return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::optional<std::wstring> FullPathForm(const std::wstring& path) {
  if (path.empty()) return std::nullopt;
  if (StartsWith(path, kLongPrefix)) return path;  // taken as it stands by the platform
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    // For a full path of 300 characters the first call returns 301, and the second then succeeds
    // with 300.
    full.resize(length);  // the size needed, its terminating zero included
  }
  // A full path of 259 characters stays plain; one of 260 gets a prefix.
  if (full.size() < MAX_PATH || StartsWith(full, L"\\\\.\\"))
    return full;  // a device keeps its form
  // The prefix replaces the two leading backslashes: \\server\share\... becomes
  // \\?\UNC\server\share\...
  if (StartsWith(full, L"\\\\")) return std::wstring(kLongUncPrefix) + full.substr(2);
  return std::wstring(kLongPrefix) + full;
}

std::wstring ReachablePath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  return FullPathForm(path).value_or(path);
}

}  // namespace mivora::win32
