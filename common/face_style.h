#pragma once

#include <compare>
#include <memory>
#include <string>
#include <vector>

namespace mivora {

// One style of a face, as the font table lists the styles of a face name.
struct FaceStyle {
  std::wstring name;  // the font's own name of it: "Bold", "Bold Italic", "Book"
  int weight = 400;
  bool italic = false;
  auto operator<=>(const FaceStyle&) const = default;
};

// A family's regular style: upright, of the normal weight or named so. Its
// row shows the family's name alone; every other style's row names it.
inline bool IsRegularStyle(const FaceStyle& style) {
  return !style.italic && (style.weight == 400 || style.name == L"Regular");
}

// The styles of a face name at one moment, each once, sorted; shared, as a
// read may be kept for the next.
using FaceStyleList = std::shared_ptr<const std::vector<FaceStyle>>;

}  // namespace mivora
