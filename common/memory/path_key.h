#pragma once

#include <string>

#include "common/text_case.h"

namespace mivora {

// A path as the platform compares paths, for the in-memory forms: letter case
// is ignored, a run of backslashes counts as one, a trailing one is dropped,
// and so are the dots and blanks at the end of every name, as Windows drops
// them.
inline std::wstring PathKey(const std::wstring& path) {
  std::wstring key;
  const auto dropTrailing = [&key] {
    while (!key.empty() && (key.back() == L'.' || key.back() == L' ') &&
           key.find_last_not_of(L". ") != std::wstring::npos &&
           key[key.find_last_not_of(L". ")] != L'\\') {
      key.pop_back();
    }
  };
  for (wchar_t c : path) {
    if (c == L'\\') dropTrailing();
    if (c == L'\\' && !key.empty() && key.back() == L'\\') continue;
    key.push_back(c);
  }
  dropTrailing();
  if (key.size() > 1 && key.back() == L'\\') key.pop_back();
  return FoldedName(std::move(key));
}

}  // namespace mivora
