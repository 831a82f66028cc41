#include "common/win32/dialog_keys.h"

#include <string>

namespace mivora::win32 {

namespace {

constexpr wchar_t kMarker[] = L"Mivora.DialogKeys";

bool IsOfClass(HWND window, const wchar_t* name) {
  wchar_t found[32] = {};
  ::GetClassNameW(window, found, 32);
  return ::lstrcmpiW(found, name) == 0;
}

// The combo box the focus is in (its edit field is a child of it), if any.
HWND ComboOf(HWND focus) {
  for (HWND window = focus; window; window = ::GetParent(window)) {
    if (IsOfClass(window, L"ComboBox")) return window;
  }
  return nullptr;
}

bool IsPushButton(HWND window) {
  if (!IsOfClass(window, L"Button")) return false;
  const LONG type = ::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

}  // namespace

void HandleKeysAsDialog(HWND window) { ::SetPropW(window, kMarker, reinterpret_cast<HANDLE>(1)); }

bool TranslateDialogKeys(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd) return false;
  const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  if (!root || !::GetPropW(root, kMarker)) return false;
  if (message.message == WM_KEYDOWN &&
      (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
    const HWND focus = ::GetFocus();
    const HWND combo = ComboOf(focus);
    if (combo && ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) return false;
    if (message.wParam == VK_RETURN && focus && IsPushButton(focus)) {
      if (::IsWindowEnabled(focus)) {
        ::SendMessageW(::GetParent(focus), WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                       reinterpret_cast<LPARAM>(focus));
      }
      return true;
    }
    if (message.wParam == VK_ESCAPE) {
      ::SendMessageW(root, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
  }
  return ::IsDialogMessageW(root, &message) != FALSE;
}

}  // namespace mivora::win32
