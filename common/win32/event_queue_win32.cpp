/*
 * Works off the thread's message queue from within long loops, so that windows can react while
 * these run.
 */
#include "common/win32/event_queue_win32.h"

#include <windows.h>

#include "common/win32/dialog_keys.h"

namespace mivora {

bool DispatchWaitingMessages(std::uint64_t mostMilliseconds) {
  const std::uint64_t started = ::GetTickCount64();
  MSG message;
  // The time is checked between messages only, so one slow handler can run past it.
  while (::GetTickCount64() - started <= mostMilliseconds &&
         ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE took WM_QUIT off the queue, so it is posted again.
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    if (win32::TranslateDialogKeys(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return true;
}

void EventQueueWin32::DoEvents() {
  const std::uint64_t now = ::GetTickCount64();
  if (lastLook_ != 0 && now - lastLook_ < kSliceMilliseconds) return;
  lastLook_ = now;
  DispatchWaitingMessages(kMostMilliseconds);
}

}  // namespace mivora
