#pragma once

#include <windows.h>

namespace mivora::mivtray {

// The program's icon in the task tray, tip "MIVORA". Its mouse messages come
// to the window as the callback message, with the mouse message in lParam.
class TrayIcon {
 public:
  static constexpr UINT kCallbackMessage = WM_APP + 2;
  static constexpr UINT kId = 1;

  TrayIcon(HWND window, HICON icon) : window_(window), icon_(icon) {}
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // True when the shell took the icon.
  bool TrayAdd();
  // Another picture for the icon, as for a new DPI; the caller keeps it alive.
  void ChangeIcon(HICON icon);
  void TrayDelete();
  // Explorer started again ("TaskbarCreated"): its tray knows no icon any more.
  bool IsTaskbarCreated(UINT message) const { return message == taskbarCreated_; }

 private:
  HWND window_;
  HICON icon_;
  UINT taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
};

// What a mouse message from the icon does: only a press of the left button
// (WM_LBUTTONDOWN) brings the window back; a double click does on its first press.
inline bool TrayCallbackRestores(UINT mouseMessage) { return mouseMessage == WM_LBUTTONDOWN; }

}  // namespace mivora::mivtray
