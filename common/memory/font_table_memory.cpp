/*
 * Keeps declared font files and a registration count for each under the same folded path key, and
 * gathers the faces anew at every read. A file must be declared before it can be registered, and
 * its faces show while its count is above zero. Both reads pass the gathered faces through a set,
 * which sorts them and drops duplicates.
 */
#include "common/memory/font_table_memory.h"

#include "common/memory/path_key.h"
#include "common/vertical_face.h"

namespace mivora {

void FontTableMemory::DefineFont(const std::wstring& path, const std::vector<std::wstring>& faces) {
  std::vector<StyledFace> styled;
  for (const std::wstring& face : faces) styled.push_back({face, kRegular});
  DefineStyledFont(path, std::move(styled));
}

void FontTableMemory::DefineStyledFont(const std::wstring& path, std::vector<StyledFace> faces) {
  // Defining a path again replaces its faces, also for a file already registered.
  fontFiles_[PathKey(path)] = std::move(faces);
}

bool FontTableMemory::AddResource(const std::wstring& path) {
  // Runs before the lookup, so a font defined inside the hook is accepted by this very call.
  if (adding_) adding_();
  if (fontFiles_.count(PathKey(path)) == 0) return false;
  ++registrations_[PathKey(path)];
  return true;
}

bool FontTableMemory::RemoveResource(const std::wstring& path) {
  // Refused removals are recorded too, with the path as given.
  removeCalls_.push_back(path);
  auto found = registrations_.find(PathKey(path));
  // A count that fell to zero keeps its entry: two registrations and three removals give true,
  // true, false.
  if (found == registrations_.end() || found->second == 0) return false;
  --found->second;
  if (keepVertical_) {
    for (const StyledFace& face : fontFiles_[found->first]) {
      if (IsVertical(face.face)) leftBehind_.push_back(face);
    }
  }
  return true;
}

std::vector<FontTableMemory::StyledFace> FontTableMemory::Present() {
  std::vector<StyledFace> present = installed_;
  present.insert(present.end(), leftBehind_.begin(), leftBehind_.end());
  for (const auto& [path, count] : registrations_) {
    if (count > 0) present.insert(present.end(), fontFiles_[path].begin(), fontFiles_[path].end());
  }
  return present;
}

FaceNameList FontTableMemory::FaceNames() {
  ++reads_;
  std::set<std::wstring> names;
  for (const StyledFace& present : Present()) names.insert(present.face);
  return std::make_shared<const std::vector<std::wstring>>(names.begin(), names.end());
}

FaceStyleList FontTableMemory::FaceStyles(const std::wstring& face) {
  ++styleReads_;
  std::set<FaceStyle> styles;
  for (const StyledFace& present : Present()) {
    if (present.face == face) styles.insert(present.style);
  }
  return std::make_shared<const std::vector<FaceStyle>>(styles.begin(), styles.end());
}

int FontTableMemory::Registrations(const std::wstring& path) const {
  auto found = registrations_.find(PathKey(path));
  return found == registrations_.end() ? 0 : found->second;
}

}  // namespace mivora
