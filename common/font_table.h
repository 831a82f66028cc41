#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/face_style.h"

namespace mivora {

// Face names as read at one moment; shared, since a read may be kept for the next.
using FaceNameList = std::shared_ptr<const std::vector<std::wstring>>;

// The session's font table: fonts registered for this log-on session only.
class FontTable {
 public:
  virtual ~FontTable() = default;

  // True when the file added at least one font resource; each call counts once.
  virtual bool AddResource(const std::wstring& path) = 0;
  // True when one registration of that path was taken away.
  virtual bool RemoveResource(const std::wstring& path) = 0;
  // Tells every top-level window that the font table changed. The notices of
  // a quick run of changes may go out together, the last one after the last change.
  virtual void BroadcastFontChange() = 0;
  // A notice held back to go out with later ones goes now: the program ends.
  virtual void SendPendingNotice() {}
  // True while the table's own notice is on its way, also to this program's windows.
  virtual bool SendingNotice() const { return false; }
  // The face names the user can use now, each name once, sorted by code unit
  // so that a registration never reorders the names already present.
  virtual FaceNameList FaceNames() = 0;
  // The styles that the face name has now (the "@" form of a face has its
  // own); none for a name the table does not hold.
  virtual FaceStyleList FaceStyles(const std::wstring& face) = 0;
  // Some program told every window that the font table changed.
  virtual void FontChangeNoticed() {}
};

}  // namespace mivora
