#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mivora::testing {

// Drags the files from a window of this program onto a point of the screen
// and lets go there, as a user drags files from a folder window: the left
// button pressed on the window, the pointer moved while it is held, then
// let go. The drag runs in this thread, which needs OLE (win32::OleSession).
// True when the window under the point took the drop.
bool DragFilesTo(const std::vector<std::wstring>& files, POINT target);

}  // namespace mivora::testing
