#include "common/memory/font_table_memory.h"

#include "common/memory/path_key.h"

namespace mivora {

void FontTableMemory::DefineFont(const std::wstring& path, std::vector<std::wstring> faces) {
  fontFiles_[PathKey(path)] = std::move(faces);
}

bool FontTableMemory::AddResource(const std::wstring& path) {
  if (adding_) adding_();
  if (fontFiles_.count(PathKey(path)) == 0) return false;
  ++registrations_[PathKey(path)];
  return true;
}

bool FontTableMemory::RemoveResource(const std::wstring& path) {
  removeCalls_.push_back(path);
  auto found = registrations_.find(PathKey(path));
  if (found == registrations_.end() || found->second == 0) return false;
  --found->second;
  return true;
}

FaceNameList FontTableMemory::FaceNames() {
  ++reads_;
  std::set<std::wstring> names = installedFaces_;
  for (const auto& [path, count] : registrations_) {
    if (count > 0) names.insert(fontFiles_[path].begin(), fontFiles_[path].end());
  }
  return std::make_shared<const std::vector<std::wstring>>(names.begin(), names.end());
}

int FontTableMemory::Registrations(const std::wstring& path) const {
  auto found = registrations_.find(PathKey(path));
  return found == registrations_.end() ? 0 : found->second;
}

}  // namespace mivora
