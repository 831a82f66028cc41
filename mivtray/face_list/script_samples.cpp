/*
 * Chooses sample texts by counting how many covered code points fall into the places of each
 * script in a constant table. SamplesFor takes the counts from Covered, sorts the scripts by them
 * and adds one text of the face's own characters that Shows lets through. Nothing is kept between
 * calls.
 */
#include "mivtray/face_list/script_samples.h"

#include <algorithm>
#include <cstddef>

namespace mivora {

namespace {

struct Script {
  const wchar_t* sample;
  // Where its letters lie; a script may have two places.
  CodeRange letters;
  // First above last makes an empty range, for which Overlap gives 0.
  CodeRange more = {1, 0};
};

// In the order a tie goes.
constexpr Script kScripts[] = {
    {L"AaBbCc", {0x0041, 0x024F}},
    {L"あいう亜", {0x3040, 0x30FF}, {0x4E00, 0x9FFF}},
    {L"가나다라", {0xAC00, 0xD7A3}, {0x1100, 0x11FF}},
    {L"АаБбВв", {0x0400, 0x04FF}},
    {L"ΑαΒβΓγ", {0x0370, 0x03FF}},
    {L"กขคงจ", {0x0E00, 0x0E7F}},
    {L"ກຂຄງຈ", {0x0E80, 0x0EFF}},
    {L"אבגדה", {0x0590, 0x05FF}},
    {L"ابتثج", {0x0600, 0x06FF}, {0xFB50, 0xFEFF}},
    {L"कखगघ", {0x0900, 0x097F}},
    {L"কখগঘ", {0x0980, 0x09FF}},
    {L"ਕਖਗਘ", {0x0A00, 0x0A7F}},
    {L"કખગઘ", {0x0A80, 0x0AFF}},
    {L"କଖଗଘ", {0x0B00, 0x0B7F}},
    {L"கஙசஞ", {0x0B80, 0x0BFF}},
    {L"కఖగఘ", {0x0C00, 0x0C7F}},
    {L"ಕಖಗಘ", {0x0C80, 0x0CFF}},
    {L"കഖഗഘ", {0x0D00, 0x0D7F}},
    {L"කඛගඝ", {0x0D80, 0x0DFF}},
    {L"ཀཁགང", {0x0F00, 0x0FFF}},
    {L"ကခဂဃ", {0x1000, 0x109F}},
    {L"აბგდ", {0x10A0, 0x10FF}},
    {L"ԱաԲբ", {0x0530, 0x058F}},
    {L"ሀለሐመ", {0x1200, 0x139F}},
    {L"ᎠᎡᎢᎣ", {0x13A0, 0x13FF}},
    {L"កខគឃ", {0x1780, 0x17FF}},
    {L"ᠠᠡᠢᠣ", {0x1800, 0x18AF}},
    {L"★♠♣♥♦", {0x2600, 0x27BF}},
    {L"←↑→↓", {0x2190, 0x21FF}},
    {L"■□●○", {0x25A0, 0x25FF}},
};

constexpr std::size_t kOwnCharacters = 6;

// Both ends count: 0x0041 to 0x005A against 0x0041 to 0x024F gives 26. Ranges that do not meet
// must be caught before the subtraction, which is unsigned and would wrap round.
std::size_t Overlap(const CodeRange& a, const CodeRange& b) {
  const char32_t first = std::max(a.first, b.first);
  const char32_t last = std::min(a.last, b.last);
  return first > last ? 0 : last - first + 1;
}

// Adds up range by range, so a code point in two covered ranges would count twice.
std::size_t Covered(const std::vector<CodeRange>& covered, const Script& script) {
  std::size_t count = 0;
  for (const CodeRange& range : covered) {
    count += Overlap(range, script.letters) + Overlap(range, script.more);
  }
  return count;
}

// A character a face can show on its own: no control, blank (a symbol font's
// too, whose characters stand at U+F000 and the byte), half of a pair or code
// point that is no character.
bool Shows(char32_t c) {
  // The mask catches U+FFFE and U+FFFF together. Nothing above U+FFFF passes, because SamplesFor
  // stores each character in a single wchar_t.
  return c > 0x20 && !(c >= 0x7F && c <= 0xA0) && !(c >= 0xF000 && c <= 0xF020) &&
         !(c >= 0xD800 && c <= 0xDFFF) && !(c >= 0xFDD0 && c <= 0xFDEF) && (c & 0xFFFE) != 0xFFFE &&
         c != 0x3000 && c <= 0xFFFF;
}

}  // namespace

std::vector<std::wstring> SamplesFor(const std::vector<CodeRange>& covered) {
  std::vector<std::pair<std::size_t, std::size_t>> byCover;  // count, script
  for (std::size_t script = 0; script < std::size(kScripts); ++script) {
    if (const std::size_t count = Covered(covered, kScripts[script])) {
      byCover.push_back({count, script});
    }
  }
  // Stable, so that scripts with equal counts stay in table order: with 50 code points each,
  // Cyrillic comes before Greek.
  std::stable_sort(byCover.begin(), byCover.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::wstring> samples;
  for (const auto& [count, script] : byCover) samples.emplace_back(kScripts[script].sample);
  std::wstring own;
  for (const CodeRange& range : covered) {
    // The size test also stops a long range as soon as the text is full; later ranges then add
    // nothing.
    for (char32_t c = range.first; c <= range.last && own.size() < kOwnCharacters; ++c) {
      if (Shows(c)) own.push_back(static_cast<wchar_t>(c));
    }
  }
  if (!own.empty()) samples.push_back(std::move(own));
  return samples;
}

}  // namespace mivora
