#include "common/win32/background_work_win32.h"

#include <windows.h>

#include "common/win32/event_queue_win32.h"

namespace mivora {

void BackgroundWorkWin32::WaitUntilDone() {
  while (Running()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    if (!DispatchWaitingMessages()) return;  // the program is quitting
  }
}

}  // namespace mivora
