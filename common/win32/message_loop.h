#pragma once

#include <windows.h>

#include "common/win32/dialog_keys.h"

namespace mivora::win32 {

// Dispatches messages until the program quits. Keys meant for the program's
// windows (Tab, Enter, Esc) are handled as in a dialog box.
inline int RunMessageLoop() {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateDialogKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace mivora::win32
