/*
 * Lowers letters one at a time by fixed code ranges, independent of the locale and without
 * changing the text's length.
 */
#include "common/text_case.h"

namespace mivora {

namespace {

wchar_t FoldedLetter(wchar_t c) {
  const auto code = static_cast<unsigned>(c);
  const auto shifted = [c](unsigned by) { return static_cast<wchar_t>(c + by); };
  if (code >= L'A' && code <= L'Z') return shifted(0x20);
  if (code < 0x80) return c;
  // Shifted as well, × (0xD7) would become ÷ (0xF7), and two different names would count as one.
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return shifted(0x20);     // À … Þ, not ×
  if (code >= 0x391 && code <= 0x3AB && code != 0x3A2) return shifted(0x20);  // Α … Ϋ
  // These small letters lie 0x50 further on: Ѐ (0x400) becomes ѐ (0x450), while 0x20 would give
  // another capital.
  if (code >= 0x400 && code <= 0x40F) return shifted(0x50);                   // Ѐ … Џ
  if (code >= 0x410 && code <= 0x42F) return shifted(0x20);                   // А … Я
  if (code >= 0xFF21 && code <= 0xFF3A) return shifted(0x20);                 // Ａ … Ｚ
  return c;
}

}  // namespace

std::wstring AsciiLowered(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

std::wstring FoldedName(std::wstring name) {
  for (wchar_t& c : name) c = FoldedLetter(c);
  return name;
}

}  // namespace mivora
