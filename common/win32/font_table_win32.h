#pragma once

#include "common/font_table.h"

namespace mivora {

// The GDI font table of the session.
class FontTableWin32 final : public FontTable {
 public:
  bool AddResource(const std::wstring& path) override;
  bool RemoveResource(const std::wstring& path) override;
  void BroadcastFontChange() override;
  std::vector<std::wstring> FaceNames() override;
};

}  // namespace mivora
