#pragma once

#include <windows.h>

#include "common/win32/unique_handle.h"

namespace mivora::mivtray {

// The program's icon in the task tray, tip "MIVORA", with its picture at the
// size the shell asks for at the window's DPI. Its mouse messages come to the
// window as the callback message, with the mouse message in lParam.
class TrayIcon {
 public:
  static constexpr UINT kCallbackMessage = WM_APP + 2;
  static constexpr UINT kId = 1;

  // iconId is the icon resource of the tray's picture.
  TrayIcon(HWND window, int iconId, UINT dpi);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // True when the shell took the icon.
  bool TrayAdd();
  void TrayDelete();
  // The picture at the size of another DPI.
  void ApplyDpi(UINT dpi);
  // Explorer started again ("TaskbarCreated"): its tray knows no icon any
  // more, and an icon that was in the tray is added again. False for any
  // other message.
  bool HandleTaskbarCreated(UINT message);
  // True when the shell took the icon the last time it was added.
  bool InTray() const { return inTray_; }

 private:
  HWND window_;
  int iconId_;
  win32::UniqueHicon icon_;
  bool added_ = false;   // between TrayAdd and TrayDelete
  bool inTray_ = false;  // the shell took it
  UINT taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
};

// What a mouse message from the icon does: only a press of the left button
// (WM_LBUTTONDOWN) brings the window back; a double click does on its first press.
inline bool TrayCallbackRestores(UINT mouseMessage) { return mouseMessage == WM_LBUTTONDOWN; }

}  // namespace mivora::mivtray
