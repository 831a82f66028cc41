#pragma once

#include <string>
#include <vector>

#include "common/reg_con_topl.h"
#include "fonts/face_list.h"
#include "intake/kept_set_load.h"
#include "mivtray/kept_set/kept_set.h"
#include "mivtray/kept_set/kept_set_file.h"

namespace mivora::mivtray {

// The fonts kept for the next start while 「次回も読み込む」 is ticked, over
// one run of the program: the set the last end wrote, read once the main
// window shows and loaded as a drop, and the set the end writes, which
// changes only by the user's hand (KeptSet). sourceOf tells what stands in
// the set for a row's file.
class KeptSetSession {
 public:
  explicit KeptSetSession(SourceOf sourceOf) : sourceOf_(std::move(sourceOf)) {}

  // The set as the last end left it, to be loaded; and, once, that the last
  // end could not write it.
  KeptSetLoad Read(RegCONTopl& settings);
  // A row of the file was listed.
  void Listed(const std::wstring& path) { set_.Listed(sourceOf_(path)); }
  // The end: the set written with the sources of the rows listed now, or
  // removed when it is not kept. When it cannot be written the old set
  // stays, and the next start tells.
  void AtEnd(bool kept, FaceList& rows, RegCONTopl& settings);

 private:
  void Save(const std::vector<std::wstring>& listedNow, RegCONTopl& settings);

  SourceOf sourceOf_;
  KeptSet set_;
  // What the end keeps of the file there: the file as the start read it, or
  // none at all (its stamp is no file's).
  KeptSetFile::Rest rest_;
  bool read_ = false;
};

}  // namespace mivora::mivtray
