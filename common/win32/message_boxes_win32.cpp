#include "common/win32/message_boxes_win32.h"

#include <windows.h>

namespace mivora {

int MessageBoxesWin32::Show(const std::wstring& text, int style,
                            const std::optional<std::wstring>& title) {
  // Task-modal: every window of the program waits for the answer.
  return ::MessageBoxW(nullptr, text.c_str(), title.value_or(programTitle_).c_str(),
                       static_cast<UINT>(style) | MB_TASKMODAL);
}

void MessageBoxesWin32::Beep() { ::MessageBeep(MB_OK); }

}  // namespace mivora
