#include "fonts/named_faces.h"

#include <algorithm>

#include "common/vertical_face.h"

namespace mivora {

std::vector<std::wstring> FacesNamedBy(const std::vector<std::wstring>& names) {
  std::vector<std::wstring> faces;
  faces.reserve(names.size() * 2);
  for (const std::wstring& name : names) {
    faces.push_back(name.substr(0, kFaceNameLength));
    faces.push_back(VerticalFaceOf(name));
  }
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

std::vector<ListedFace> RowsOfNewFace(FontTable& fonts, const std::wstring& face,
                                      bool everyFaceRegular) {
  if (everyFaceRegular) return {{face, std::nullopt}};
  const FaceStyleList styles = fonts.FaceStyles(face);
  if (styles->empty() || std::any_of(styles->begin(), styles->end(), IsRegularStyle)) {
    return {{face, std::nullopt}};
  }
  std::vector<ListedFace> rows;
  for (const FaceStyle& style : *styles) rows.push_back({face, style});
  return rows;
}

bool EveryNamePresent(const std::vector<std::wstring>& names,
                      const std::vector<std::wstring>& faces) {
  return !names.empty() && std::all_of(names.begin(), names.end(), [&](const std::wstring& name) {
    return std::binary_search(faces.begin(), faces.end(), name.substr(0, kFaceNameLength));
  });
}

StylesBefore::StylesBefore(FontTable& fonts, const std::vector<std::wstring>& names,
                           const std::vector<std::wstring>& before) {
  for (std::wstring& face : FacesNamedBy(names)) {
    if (!std::binary_search(before.begin(), before.end(), face)) continue;
    FaceStyleList styles = fonts.FaceStyles(face);
    faces_.emplace_back(std::move(face), std::move(styles));
  }
}

std::vector<std::wstring> StylesBefore::Faces() const {
  std::vector<std::wstring> faces;
  for (const auto& [face, styles] : faces_) faces.push_back(face);
  return faces;
}

std::vector<ListedFace> StylesBefore::Added(FontTable& fonts) const {
  std::vector<ListedFace> added;
  for (const auto& [face, before] : faces_) {
    const FaceStyleList now = fonts.FaceStyles(face);
    std::vector<FaceStyle> styles;
    std::set_difference(now->begin(), now->end(), before->begin(), before->end(),
                        std::back_inserter(styles));
    for (FaceStyle& style : styles) added.push_back({face, std::move(style)});
  }
  return added;
}

}  // namespace mivora
