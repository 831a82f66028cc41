#pragma once

#include <map>

#include "common/font_table.h"

namespace mivora {

// The font table with the face names of the last read kept for the next one
// (and the styles of each face name read since),
// as long as nothing can have changed the table since: this program
// registered or released nothing, and no other program told of a change. A
// loading run thus reads the names once per file instead of twice, and a file
// the table refuses costs no read at all.
class CachedFontTable final : public FontTable {
 public:
  explicit CachedFontTable(FontTable& table) : table_(table) {}

  bool AddResource(const std::wstring& path) override {
    const bool added = table_.AddResource(path);
    if (added) Forget();
    return added;
  }
  bool RemoveResource(const std::wstring& path) override {
    const bool removed = table_.RemoveResource(path);
    if (removed) Forget();
    return removed;
  }
  void BroadcastFontChange() override { table_.BroadcastFontChange(); }
  void SendPendingNotice() override { table_.SendPendingNotice(); }
  bool SendingNotice() const override { return table_.SendingNotice(); }
  FaceNameList FaceNames() override {
    if (!kept_) kept_ = table_.FaceNames();
    return kept_;
  }
  FaceStyleList FaceStyles(const std::wstring& face) override {
    FaceStyleList& styles = keptStyles_[face];
    if (!styles) styles = table_.FaceStyles(face);
    return styles;
  }
  // The table's own notice, which reaches this program's windows too, changes nothing.
  void FontChangeNoticed() override {
    if (!table_.SendingNotice()) Forget();
  }

 private:
  void Forget() {
    kept_.reset();
    keptStyles_.clear();
  }

  FontTable& table_;
  FaceNameList kept_;
  // Only the faces asked for since the last change: a few at a time.
  std::map<std::wstring, FaceStyleList> keptStyles_;
};

}  // namespace mivora
