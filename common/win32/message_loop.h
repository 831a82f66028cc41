#pragma once

#include <windows.h>

#include "common/win32/dialog_keys.h"

namespace mivora::win32 {

// Dispatches messages until the program quits (WM_QUIT). Keys meant for the
// program's windows (Tab, Enter, Esc) are handled as in a dialog box. A message
// that cannot be taken (under Wine, data of another program too large to
// copy) is passed over: the loop goes on.
inline int RunMessageLoop() {
  MSG message;
  for (BOOL got; (got = ::GetMessageW(&message, nullptr, 0, 0)) != 0;) {
    if (got == -1) continue;
    if (TranslateDialogKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace mivora::win32
