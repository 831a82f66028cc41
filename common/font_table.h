#pragma once

#include <string>
#include <vector>

namespace mivora {

// The session's font table: fonts registered for this log-on session only.
class FontTable {
 public:
  virtual ~FontTable() = default;

  // True when the file added at least one font resource; each call counts once.
  virtual bool AddResource(const std::wstring& path) = 0;
  // True when one registration of that path was taken away.
  virtual bool RemoveResource(const std::wstring& path) = 0;
  // Tells every top-level window that the font table changed.
  virtual void BroadcastFontChange() = 0;
  // The face names the user can use now, read afresh, each name once, sorted by
  // code unit so that a registration never reorders the names already present.
  virtual std::vector<std::wstring> FaceNames() = 0;
};

}  // namespace mivora
