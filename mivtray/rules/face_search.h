#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mivora {

// A face name as the face list's search compares it: letters of either case,
// full-width and half-width forms, and hiragana and katakana count as the same
// (half-width katakana with their sound marks as the one full-width letter).
std::wstring FoldedForSearch(std::wstring_view text);

// The first of count rows, from row `from` on and round from the top, whose
// face begins with the prefix, compared as folded; none when no row does.
std::optional<int> RowStartingWith(const std::function<std::wstring(int row)>& face, int count,
                                   int from, std::wstring_view prefix);

// The characters typed on the face list that form one prefix: each within a
// second of the one before it; a longer pause starts a new prefix.
class TypedPrefix {
 public:
  static constexpr std::uint32_t kPauseMilliseconds = 1000;

  // A character typed at the time (milliseconds, as the system's clock counts
  // them, wrapping round); the prefix it is part of.
  std::wstring_view Type(wchar_t character, std::uint32_t time);

 private:
  std::wstring prefix_;
  std::uint32_t last_ = 0;
};

}  // namespace mivora
