/*
 * Keeps one tray icon in step with the shell and runs its menu. The tip and picture are held here
 * as well as in the shell, so TrayAdd can build the whole icon again after the taskbar restarts.
 * Changes go to the shell only between TrayAdd and TrayDelete; before that they are just stored
 * for the next add.
 */
#include "mivtray/tray_icon.h"

#include <shellapi.h>

#include "common/win32/controls.h"

namespace mivora::mivtray {

namespace {

// The shell knows the icon by hWnd and uID together, so adding, changing and deleting must all
// start from this pair.
NOTIFYICONDATAW Record(HWND window) {
  NOTIFYICONDATAW record{};
  record.cbSize = sizeof record;
  record.hWnd = window;
  record.uID = TrayIcon::kId;
  return record;
}

}  // namespace

TrayIcon::TrayIcon(HWND window, int iconId, UINT dpi)
    : window_(window),
      iconId_(iconId),
      icon_(win32::LoadProgramIconOwned(iconId, win32::SmallIconSize(dpi))) {}

TrayIcon::~TrayIcon() {
  if (added_) TrayDelete();
}

bool TrayIcon::TrayAdd() {
  NOTIFYICONDATAW record = Record(window_);
  record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record.uCallbackMessage = kCallbackMessage;
  record.hIcon = icon_.get();
  ::lstrcpynW(record.szTip, tip_.c_str(), ARRAYSIZE(record.szTip));
  // Set even when the shell refuses the icon, so that HandleTaskbarCreated tries again later;
  // inTray_ holds the real outcome.
  added_ = true;
  inTray_ = ::Shell_NotifyIconW(NIM_ADD, &record) != FALSE;
  return inTray_;
}

void TrayIcon::ApplyDpi(UINT dpi) {
  win32::UniqueHicon icon = win32::LoadProgramIconOwned(iconId_, win32::SmallIconSize(dpi));
  NOTIFYICONDATAW record = Record(window_);
  record.uFlags = NIF_ICON;
  record.hIcon = icon.get();
  // The shell keeps its own copy: the old picture may go once it has the new one.
  if (added_) ::Shell_NotifyIconW(NIM_MODIFY, &record);
  icon_ = std::move(icon);
}

void TrayIcon::SetTip(const std::wstring& tip) {
  if (tip == tip_) return;
  tip_ = tip;
  if (!added_) return;
  NOTIFYICONDATAW record = Record(window_);
  record.uFlags = NIF_TIP;
  ::lstrcpynW(record.szTip, tip_.c_str(), ARRAYSIZE(record.szTip));
  ::Shell_NotifyIconW(NIM_MODIFY, &record);
}

void TrayIcon::TrayDelete() {
  NOTIFYICONDATAW record = Record(window_);
  ::Shell_NotifyIconW(NIM_DELETE, &record);
  added_ = false;
  inTray_ = false;
}

std::optional<std::size_t> TrayIcon::ShowMenu(const std::vector<MenuItem>& items) {
  win32::UniqueHmenu menu(::CreatePopupMenu());
  // Commands are the index plus one, since TrackPopupMenuEx returns 0 when nothing is chosen: the
  // third item is command 3 and comes back as index 2.
  for (std::size_t item = 0; item < items.size(); ++item) {
    if (items[item].separatorBefore) ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.get(), MF_STRING | (items[item].enabled ? 0 : MF_GRAYED), item + 1,
                  items[item].text);
  }
  if (!items.empty()) ::SetMenuDefaultItem(menu.get(), 1, FALSE);
  POINT at{};
  ::GetCursorPos(&at);
  // A tray menu closes on a click elsewhere only while its window is the
  // foreground one; the empty message after it lets the shell see it closed.
  ::SetForegroundWindow(window_);
  const auto chosen = static_cast<std::size_t>(::TrackPopupMenuEx(
      menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y,
      window_, nullptr));
  ::PostMessageW(window_, WM_NULL, 0, 0);
  if (chosen == 0 || chosen > items.size()) return std::nullopt;
  return chosen - 1;
}

bool TrayIcon::HandleTaskbarCreated(UINT message) {
  if (message != taskbarCreated_) return false;
  // After TrayDelete the icon stays away, yet the message still counts as handled.
  if (added_) TrayAdd();
  return true;
}

}  // namespace mivora::mivtray
