#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "fonts/face_list.h"

namespace mivora::mivtray {

// What the list's menu does with the files of the rows. A row stands for the
// file it came from: the archive, for a file extracted from one (sourceOf).
using RowSource = std::function<std::wstring(const std::wstring& path)>;

// The shell shows the current row's file chosen in its folder (the first
// chosen row's, when the current row is not chosen); false with no row
// chosen, or when the shell could not.
bool ShowRowsFileInItsFolder(FaceList& faces, const RowSource& sourceOf);
// The full paths of the chosen rows' files, one a line, go on the clipboard
// for the window; false with no row chosen, or when the clipboard is busy.
bool CopyChosenRowsPaths(HWND owner, FaceList& faces, const RowSource& sourceOf);

}  // namespace mivora::mivtray
