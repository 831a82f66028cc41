#pragma once

#include <windows.h>

namespace mivora::win32 {

// Dispatches messages until the program quits. Keys meant for the controls of
// the dialog window (Tab, Enter, Esc) are handled as in a dialog box.
inline int RunMessageLoop(HWND dialog = nullptr) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (dialog && ::IsWindow(dialog) && ::IsDialogMessageW(dialog, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace mivora::win32
