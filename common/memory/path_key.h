#pragma once

#include <cwctype>
#include <string>

namespace mivora {

// A path as the platform compares paths, for the in-memory forms: letter case
// is ignored, a run of backslashes counts as one, a trailing one is dropped.
inline std::wstring PathKey(const std::wstring& path) {
  std::wstring key;
  for (wchar_t c : path) {
    if (c == L'\\' && !key.empty() && key.back() == L'\\') continue;
    key.push_back(static_cast<wchar_t>(std::towlower(c)));
  }
  if (key.size() > 1 && key.back() == L'\\') key.pop_back();
  return key;
}

}  // namespace mivora
