#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/reg_con_topl.h"
#include "fonts/face_list.h"
#include "intake/kept_set.h"
#include "mivtray/last_fonts_file.h"
#include "mivtray/rules/last_fonts.h"

namespace mivora::mivtray {

// The fonts kept for the next start while 「次回も読み込む」 is ticked: the set
// the last end wrote, read once the main window shows and loaded as a drop,
// and the set the end writes, which changes only by the user's hand (KeptSet).
class KeptFonts {
 public:
  // The set as the last end left it, to be loaded; and, once, that the last
  // end could not write it.
  KeptSetLoad Read(RegCONTopl& settings);
  // A row of the file (or archive) was listed.
  void Listed(const std::wstring& source) { set_.Listed(source); }
  // At the end: the set with the sources of the rows listed now (SavedSet);
  // when it cannot be written the old set stays, and the next start tells.
  void Save(const std::vector<std::wstring>& listedNow, RegCONTopl& settings);
  // Unticked at the end: no set is kept.
  static void Remove();
  // The end: the set saved with the sources of the rows (sourceOf gives a
  // row's file's archive, or the file), or removed when it is not kept.
  void AtEnd(bool kept, FaceList& rows,
             const std::function<std::wstring(const std::wstring& path)>& sourceOf,
             RegCONTopl& settings);

 private:
  KeptSet set_;
  // What the end keeps of the file there: the file as the start read it, or
  // none at all (its stamp is no file's).
  LastFontsFile::Rest rest_;
  bool read_ = false;
};

}  // namespace mivora::mivtray
