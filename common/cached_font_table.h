#pragma once

#include "common/font_table.h"

namespace mivora {

// The font table with the face names of the last read kept for the next one,
// as long as nothing can have changed the table since: this program
// registered or released nothing, and no other program told of a change. A
// loading run thus reads the names once per file instead of twice, and a file
// the table refuses costs no read at all.
class CachedFontTable final : public FontTable {
 public:
  explicit CachedFontTable(FontTable& table) : table_(table) {}

  bool AddResource(const std::wstring& path) override {
    const bool added = table_.AddResource(path);
    if (added) kept_.reset();
    return added;
  }
  bool RemoveResource(const std::wstring& path) override {
    const bool removed = table_.RemoveResource(path);
    if (removed) kept_.reset();
    return removed;
  }
  void BroadcastFontChange() override { table_.BroadcastFontChange(); }
  void SendPendingNotice() override { table_.SendPendingNotice(); }
  bool SendingNotice() const override { return table_.SendingNotice(); }
  FaceNameList FaceNames() override {
    if (!kept_) kept_ = table_.FaceNames();
    return kept_;
  }
  // The table's own notice, which reaches this program's windows too, changes nothing.
  void FontChangeNoticed() override {
    if (!table_.SendingNotice()) kept_.reset();
  }

 private:
  FontTable& table_;
  FaceNameList kept_;
};

}  // namespace mivora
