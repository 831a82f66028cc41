/*
 * Shows message boxes over an owner window chosen anew for each box, under the program's title
 * unless the caller gives another.
 */
#include "common/win32/message_boxes_win32.h"

namespace mivora {

HWND MessageBoxesWin32::Owner() const {
  // Sees only windows of the calling thread, so another program's window never becomes the owner.
  if (HWND active = ::GetActiveWindow()) return active;
  return mainWindow_ && ::IsWindowVisible(mainWindow_) ? mainWindow_ : nullptr;
}

int MessageBoxesWin32::Show(const std::wstring& text, int style,
                            const std::optional<std::wstring>& title) {
  const HWND owner = Owner();
  return ::MessageBoxW(owner, text.c_str(), title.value_or(programTitle_).c_str(),
                       static_cast<UINT>(style) | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

void MessageBoxesWin32::Beep() { ::MessageBeep(MB_OK); }

}  // namespace mivora
