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

// The styles of a face name at one moment, each once, sorted; shared, as a
// read may be kept for the next.
using FaceStyleList = std::shared_ptr<const std::vector<FaceStyle>>;

}  // namespace mivora
