/*
 * Turns the chosen rows into their source files' paths, for the shell or the clipboard.
 */
#include "mivtray/face_list/row_files.h"

#include <vector>

#include "common/win32/shell_places.h"

namespace mivora::mivtray {

bool ShowRowsFileInItsFolder(FaceList& faces, const RowSource& sourceOf) {
  const std::vector<int> chosen = faces.SelectedRows();
  if (chosen.empty()) return false;
  const int current = faces.ListIndex();
  // With rows 2 and 5 chosen and row 7 current, row 2 is taken; so it is with no current row (-1).
  const int row = current >= 0 && faces.IsSelected(current) ? current : chosen.front();
  return win32::ShowInItsFolder(sourceOf(faces.Path(row)));
}

bool CopyChosenRowsPaths(HWND owner, FaceList& faces, const RowSource& sourceOf) {
  const std::vector<int> chosen = faces.SelectedRows();
  if (chosen.empty()) return false;
  std::wstring lines;
  // Each path ends its line, the last one too.
  for (const int row : chosen) lines += sourceOf(faces.Path(row)) + L"\r\n";
  return win32::PutOnClipboard(owner, lines);
}

}  // namespace mivora::mivtray
