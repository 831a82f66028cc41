#pragma once

#include <string>
#include <vector>

namespace mivora {

// Code points a face covers, first to last, both in.
struct CodeRange {
  char32_t first;
  char32_t last;
};

// What a face that cannot draw its own name may show of itself instead, best
// first: a short text in each script it covers, the script it covers most of
// first (Latin, kana and kanji, hangul, Cyrillic, Greek, Thai, Lao, Hebrew,
// Arabic, the Indic scripts, Ethiopic, symbols, arrows, shapes …), then a few characters of
// its own, for a face of none of them. covered is sorted.
std::vector<std::wstring> SamplesFor(const std::vector<CodeRange>& covered);

}  // namespace mivora
