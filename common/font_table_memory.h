#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/font_table.h"

namespace mivora {

// A font table in memory: files that are fonts are declared with their faces,
// every other path is refused. Paths compare as the platform compares them.
class FontTableMemory final : public FontTable {
 public:
  void DefineFont(const std::wstring& path, std::vector<std::wstring> faces);
  void InstallFace(const std::wstring& face) { installedFaces_.insert(face); }

  bool AddResource(const std::wstring& path) override;
  bool RemoveResource(const std::wstring& path) override;
  void BroadcastFontChange() override { ++broadcasts_; }
  std::vector<std::wstring> FaceNames() override;

  int Registrations(const std::wstring& path) const;
  int Broadcasts() const { return broadcasts_; }
  const std::vector<std::wstring>& RemoveCalls() const { return removeCalls_; }

 private:
  std::map<std::wstring, std::vector<std::wstring>> fontFiles_;
  std::map<std::wstring, int> registrations_;
  std::set<std::wstring> installedFaces_;
  std::vector<std::wstring> removeCalls_;
  int broadcasts_ = 0;
};

}  // namespace mivora
