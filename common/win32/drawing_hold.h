#pragma once

#include <windows.h>

namespace mivora::win32 {

// A shown list box that paints every row appended is slow under a window
// server. While rows come quickly, its drawing is held and it paints again
// when the timer of its owner window fires, at most every 100 milliseconds,
// and once after the last row.
class DrawingHold {
 public:
  static constexpr UINT_PTR kTimer = 0x4D56;  // an id of our own: list boxes use small ones
  static constexpr UINT kMilliseconds = 100;

  // timerOwner's window procedure hands its WM_TIMER with kTimer to Release.
  void Hold(HWND list, HWND timerOwner) {
    if (list_) return;
    list_ = list;
    timerOwner_ = timerOwner;
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ::SetTimer(timerOwner_, kTimer, kMilliseconds, nullptr);
  }
  void Release() {
    if (!list_) return;
    ::KillTimer(timerOwner_, kTimer);
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list_, nullptr, TRUE);
    list_ = nullptr;
  }

 private:
  HWND list_ = nullptr;  // while held
  HWND timerOwner_ = nullptr;
};

}  // namespace mivora::win32
