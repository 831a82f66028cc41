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
  // A face of a font file: its name, in one style.
  struct StyledFace {
    std::wstring face;
    FaceStyle style;
  };
  static inline const FaceStyle kRegular{L"Regular", 400, false};

  // A font whose faces are each in the regular style.
  void DefineFont(const std::wstring& path, const std::vector<std::wstring>& faces);
  void DefineStyledFont(const std::wstring& path, std::vector<StyledFace> faces);
  void InstallFace(const std::wstring& face, const FaceStyle& style = kRegular) {
    installed_.push_back({face, style});
  }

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
  // As Wine does: a released file's vertical faces stay in the table.
  void KeepVerticalFacesOfReleasedFiles() { keepVertical_ = true; }
  FaceNameList FaceNames() override;
  FaceStyleList FaceStyles(const std::wstring& face) override;

  int Registrations(const std::wstring& path) const;
  int Broadcasts() const { return broadcasts_; }
  int Reads() const { return reads_; }
  int StyleReads() const { return styleReads_; }
  const std::vector<std::wstring>& RemoveCalls() const { return removeCalls_; }

 private:
  // Every face there is now, installed or registered.
  std::vector<StyledFace> Present();

  std::map<std::wstring, std::vector<StyledFace>> fontFiles_;
  std::map<std::wstring, int> registrations_;
  std::vector<StyledFace> installed_;
  std::vector<std::wstring> removeCalls_;
  std::function<void()> noticed_;
  std::function<void()> adding_;
  std::vector<StyledFace> leftBehind_;  // faces of released files that stay
  bool keepVertical_ = false;
  int broadcasts_ = 0;
  bool sending_ = false;
  int reads_ = 0;
  int styleReads_ = 0;
};

}  // namespace mivora
