#pragma once

#include <vector>

#include "common/font_table.h"
#include "common/platform.h"
#include "common/running_flag.h"
#include "fonts/face_list.h"
#include "fonts/unlisted_registrations.h"

namespace mivora {

// The main window as the release button sees it.
class ReleaseWindow {
 public:
  virtual FaceList& Faces() = 0;
  // The last row went: the sample toggle is disabled and the sample window hidden.
  virtual void FaceListEmptied() = 0;
  // The current row changed: the sample window follows it.
  virtual void List4_Click() = 0;

 protected:
  ~ReleaseWindow() = default;
};

// The release button: releases the file of every selected row (once per row
// of the file, as the font table needs) and removes every row of those
// files, in one pass over the rows with the list's drawing held; then selects the row above the
// place of the last one released and makes it the current row, which the sample window follows. The
// rows that remain and the row chosen are those of a walk from the top that releases a file at a
// time and starts again. A press that arrives while a release runs is ignored: it must not release
// more than was selected.
void Command2_Click(Platform& platform, ReleaseWindow& window, RunningFlag& releasing);

// The rows of the list as they stand, to be released by ReleaseAll.
std::vector<RowKey> EveryRowKey(FaceList& faces);
// 全て解除, once the user said yes: releases the files of those rows (those
// still listed) as the release button does, whatever is selected meanwhile.
void ReleaseAll(Platform& platform, ReleaseWindow& window, RunningFlag& releasing,
                const std::vector<RowKey>& rows);

// At exit: one release per listed row, as the rows stand, then one for every
// registration whose file is not listed yet; every window is told at once.
void ReleaseEverything(FontTable& fonts, FaceList& faces, const UnlistedRegistrations& unlisted);

}  // namespace mivora
