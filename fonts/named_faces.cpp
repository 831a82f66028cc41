/*
 * Turns family names into the face names the font table may hold, and tells what one registration
 * changed by comparing two reads of their styles. StylesAroundAdd is built before the add and
 * ReadAfter called once it is done; until then Appeared, After and Added give nothing.
 */
#include "fonts/named_faces.h"

#include <algorithm>
#include <iterator>

#include "common/vertical_face.h"

namespace mivora {

std::vector<std::wstring> FacesNamedBy(const std::vector<std::wstring>& names) {
  std::vector<std::wstring> faces;
  faces.reserve(names.size() * 2);
  for (const std::wstring& name : names) {
    faces.push_back(name.substr(0, kFaceNameLength));
    faces.push_back(VerticalFaceOf(name));
  }
  // std::unique drops equal neighbours only, so the sort comes first. Two names alike in their
  // first 31 characters leave one horizontal face.
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

std::vector<ListedFace> RowsOfNewFace(const std::wstring& face,
                                      const std::vector<FaceStyle>& styles) {
  // An empty list gives the plain row too, so a new face gets at least one row.
  if (styles.empty() || std::any_of(styles.begin(), styles.end(), IsRegularStyle)) {
    return {{face, std::nullopt}};
  }
  std::vector<ListedFace> rows;
  for (const FaceStyle& style : styles) rows.push_back({face, style});
  return rows;
}

std::vector<ListedFace> RowsOfNewFace(FontTable& fonts, const std::wstring& face,
                                      bool everyFaceRegular) {
  if (everyFaceRegular) return {{face, std::nullopt}};
  return RowsOfNewFace(face, *fonts.FaceStyles(face));
}

StylesAroundAdd::StylesAroundAdd(FontTable& fonts, std::vector<std::wstring> faces) {
  faces_.reserve(faces.size());
  for (std::wstring& face : faces) {
    // Read before the name is moved from on the next line.
    FaceStyleList styles = fonts.FaceStyles(face);
    faces_.push_back({std::move(face), std::move(styles), nullptr});
  }
}

void StylesAroundAdd::ReadAfter(FontTable& fonts) {
  for (Face& face : faces_) face.after = fonts.FaceStyles(face.name);
}

std::vector<std::wstring> StylesAroundAdd::Appeared() const {
  std::vector<std::wstring> appeared;
  for (const Face& face : faces_) {
    if (face.before->empty() && face.after && !face.after->empty()) appeared.push_back(face.name);
  }
  return appeared;
}

std::vector<FaceStyle> StylesAroundAdd::After(const std::wstring& face) const {
  // The binary search relies on the sorted order in which the constructor was given the faces.
  const auto found =
      std::lower_bound(faces_.begin(), faces_.end(), face,
                       [](const Face& a, const std::wstring& b) { return a.name < b; });
  if (found == faces_.end() || found->name != face || !found->after) return {};
  return *found->after;
}

std::vector<ListedFace> StylesAroundAdd::Added() const {
  std::vector<ListedFace> added;
  for (const Face& face : faces_) {
    // A face with no styles before is left to Appeared, so no face is reported by both.
    if (face.before->empty() || !face.after) continue;
    std::vector<FaceStyle> styles;
    // Both style lists must be sorted. With Regular before, and Regular and Bold after, only Bold
    // is added; a style that vanished meanwhile adds nothing.
    std::set_difference(face.after->begin(), face.after->end(), face.before->begin(),
                        face.before->end(), std::back_inserter(styles));
    for (FaceStyle& style : styles) added.push_back({face.name, std::move(style)});
  }
  return added;
}

}  // namespace mivora
