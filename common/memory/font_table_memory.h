#pragma once

#include <functional>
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
  // The notice reaches the windows of this program while it is being sent.
  void BroadcastFontChange() override {
    ++broadcasts_;
    sending_ = true;
    if (noticed_) noticed_();
    sending_ = false;
  }
  bool SendingNotice() const override { return sending_; }
  void OnNotice(std::function<void()> noticed) { noticed_ = std::move(noticed); }
  // Runs inside every registration, as the time the platform takes for one.
  void OnAdd(std::function<void()> adding) { adding_ = std::move(adding); }
  FaceNameList FaceNames() override;

  int Registrations(const std::wstring& path) const;
  int Broadcasts() const { return broadcasts_; }
  int Reads() const { return reads_; }
  const std::vector<std::wstring>& RemoveCalls() const { return removeCalls_; }

 private:
  std::map<std::wstring, std::vector<std::wstring>> fontFiles_;
  std::map<std::wstring, int> registrations_;
  std::set<std::wstring> installedFaces_;
  std::vector<std::wstring> removeCalls_;
  std::function<void()> noticed_;
  std::function<void()> adding_;
  int broadcasts_ = 0;
  bool sending_ = false;
  int reads_ = 0;
};

}  // namespace mivora
