#include "mivtray/tray_icon.h"

#include <shellapi.h>

namespace mivora::mivtray {

namespace {

NOTIFYICONDATAW Record(HWND window) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = window;
  record.uID = TrayIcon::kId;
  return record;
}

}  // namespace

bool TrayIcon::TrayAdd() {
  NOTIFYICONDATAW record = Record(window_);
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = kCallbackMessage;
  record.hIcon = icon_;
  ::lstrcpynW(record.szTip, L"MIVORA", ARRAYSIZE(record.szTip));
  return ::Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
}

void TrayIcon::ChangeIcon(HICON icon) {
  icon_ = icon;
  NOTIFYICONDATAW record = Record(window_);
  record.uFlags = NIF_ICON;
  record.hIcon = icon_;
  ::Shell_NotifyIconW(NIM_MODIFY, &record);
}

void TrayIcon::TrayDelete() {
  NOTIFYICONDATAW record = Record(window_);
  ::Shell_NotifyIconW(NIM_DELETE, &record);
}

}  // namespace mivora::mivtray
