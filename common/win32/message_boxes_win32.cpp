#include "common/win32/message_boxes_win32.h"

#include <windows.h>

namespace mivora {

int MessageBoxesWin32::Show(const std::wstring& text, int style, const std::wstring& title) {
  // Task-modal: every window of the program waits for the answer.
  return ::MessageBoxW(nullptr, text.c_str(), (title.empty() ? programTitle_ : title).c_str(),
                       static_cast<UINT>(style) | MB_TASKMODAL);
}

void MessageBoxesWin32::Beep() { ::MessageBeep(MB_OK); }

}  // namespace mivora
