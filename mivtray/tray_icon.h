#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/win32/unique_handle.h"
#include "mivtray/rules/tip_texts.h"

namespace mivora::mivtray {

// The program's icon in the task tray, with its tip (kTrayFirstTip until another is
// set) and its picture at the size the shell asks for at the window's DPI. Its mouse messages come
// to the window as the callback message, with the mouse message in lParam.
class TrayIcon {
 public:
  static constexpr UINT kCallbackMessage = WM_APP + 2;
  static constexpr UINT kId = 1;

  // One item of the icon's menu.
  struct MenuItem {
    const wchar_t* text;
    std::function<void()> action;  // what the window does when it is chosen
    bool enabled = true;
    bool separatorBefore = false;
  };

  // iconId is the icon resource of the tray's picture.
  TrayIcon(HWND window, int iconId, UINT dpi);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  // An icon still in the tray goes with the object.
  ~TrayIcon();

  // True when the shell took the icon.
  bool TrayAdd();
  void TrayDelete();
  // The picture at the size of another DPI.
  void ApplyDpi(UINT dpi);
  // The tip's text, cut to what the shell holds.
  void SetTip(const std::wstring& tip);
  // Explorer started again ("TaskbarCreated"): its tray knows no icon any
  // more, and an icon that was in the tray is added again. False for any
  // other message.
  bool HandleTaskbarCreated(UINT message);
  // True when the shell took the icon the last time it was added.
  bool InTray() const { return inTray_; }
  // The icon's menu at the pointer, its first item the default one, as a
  // tray menu must be shown: its window in front while it is open, so that a
  // click elsewhere closes it. The item chosen, if any; its action is the
  // caller's to run, since the menu's own loop may have run anything meanwhile.
  std::optional<std::size_t> ShowMenu(const std::vector<MenuItem>& items);

 private:
  HWND window_;
  int iconId_;
  win32::UniqueHicon icon_;
  std::wstring tip_ = kTrayFirstTip;
  bool added_ = false;   // between TrayAdd and TrayDelete
  bool inTray_ = false;  // the shell took it
  UINT taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
};

// What a mouse message from the icon does: only a press of the left button
// (WM_LBUTTONDOWN) brings the window back; a double click does on its first press.
inline bool TrayCallbackRestores(UINT mouseMessage) { return mouseMessage == WM_LBUTTONDOWN; }
// The release of the right button opens the icon's menu. The shell sends the
// same for the menu key, Shift+F10 and Enter on an icon that has the keyboard
// focus, as it does for every icon of the first version.
inline bool TrayCallbackOpensMenu(UINT mouseMessage) { return mouseMessage == WM_RBUTTONUP; }

}  // namespace mivora::mivtray
