#include "fonts/release.h"

#include <algorithm>
#include <string>

#include "common/font_resources.h"

namespace mivora {

// Rows are re-read at every step: handlers that run inside DoEvents may have
// appended or removed some.
void ReleaseFile(Platform& platform, FaceList& faces, int row) {
  if (row < 0 || row >= faces.Count()) return;
  const std::wstring path = faces.Path(row);
  for (int i = 0; i < faces.Count();) {
    if (faces.Path(i) == path) {
      // Called once per row: only the first call finds a registration left.
      Module1::RemoveFontFile(platform.fonts, path);
      faces.RemoveAt(i);
      faces.Redraw();
    } else {
      ++i;
    }
    platform.events.DoEvents();
  }
}

void Command2_Click(Platform& platform, ReleaseWindow& window, RunningFlag& releasing) {
  if (releasing.Running()) return;
  RunningFlag::Scope running(releasing);
  FaceList& faces = window.Faces();
  if (faces.SelectedCount() == 0) {
    platform.messages.Beep();
    return;
  }
  int walk = 0;
  int lastReleased = 0;
  while (faces.SelectedCount() > 0) {
    if (walk >= faces.Count()) {
      // The selection moved above the walk while events ran: look again from the top.
      walk = 0;
    } else if (faces.IsSelected(walk)) {
      lastReleased = walk;
      ReleaseFile(platform, faces, walk);
      walk = 0;
    } else {
      ++walk;
    }
    platform.events.DoEvents();
  }
  const int count = faces.Count();
  if (count == 0) {
    window.FaceListEmptied();
    return;
  }
  const int row = std::clamp(lastReleased - 1, 0, count - 1);
  faces.Select(row);
  faces.SetListIndex(row);
  window.List4_Click();
}

void ReleaseEverything(FontTable& fonts, FaceList& faces, const UnlistedRegistrations& unlisted) {
  // Once per row: a file with several faces is handed over several times, and
  // only the first finds its registration.
  const int count = faces.Count();
  for (int row = 0; row < count; ++row) Module1::RemoveFontFile(fonts, faces.Path(row));
  for (const std::wstring& path : unlisted.Paths()) Module1::RemoveFontFile(fonts, path);
  // The program ends next: a notice held back for later would never go.
  fonts.SendPendingNotice();
}

}  // namespace mivora
