#pragma once

#include "common/platform.h"
#include "fonts/face_list.h"

namespace mivora {

// The main window as the release button sees it.
class ReleaseWindow {
 public:
  virtual FaceList& Faces() = 0;
  // The last row went: the sample toggle is disabled and the sample window hidden.
  virtual void FaceListEmptied() = 0;

 protected:
  ~ReleaseWindow() = default;
};

// Releases the file of the given row and removes every row that file owns.
void ReleaseFile(Platform& platform, FaceList& faces, int row);

// The release button: releases the file of every selected row, then selects
// the row above the place of the last one released.
void Command2_Click(Platform& platform, ReleaseWindow& window);

}  // namespace mivora
