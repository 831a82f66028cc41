#include "common/win32/dialog_keys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace mivora::win32 {

namespace {

constexpr wchar_t kMarker[] = L"Mivora.DialogKeys";
constexpr wchar_t kRoundPlace[] = L"Mivora.WindowRound";
constexpr wchar_t kAccelerators[] = L"Mivora.Accelerators";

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

// The place of a window in the round, counted from 1; 0 when it has none.
int RoundPlace(HWND window) {
  return static_cast<int>(reinterpret_cast<INT_PTR>(::GetPropW(window, kRoundPlace)));
}

// Activates the next window of the round after root, or the one before it.
bool MoveAlongRound(HWND root, bool backwards) {
  const int from = RoundPlace(root);
  if (from == 0) return false;
  std::vector<std::pair<int, HWND>> round;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        const int place = RoundPlace(window);
        if (place != 0 && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
          reinterpret_cast<std::vector<std::pair<int, HWND>>*>(found)->emplace_back(place, window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&round));
  std::sort(round.begin(), round.end());
  if (round.size() < 2) return true;
  const auto at = std::find_if(round.begin(), round.end(),
                               [&](const auto& entry) { return entry.second == root; });
  const std::size_t index = static_cast<std::size_t>(at - round.begin());
  const std::size_t next =
      backwards ? (index + round.size() - 1) % round.size() : (index + 1) % round.size();
  ::SetForegroundWindow(round[next].second);
  ::SetActiveWindow(round[next].second);
  return true;
}

}  // namespace

void JoinWindowRound(HWND window, int place) {
  ::SetPropW(window, kRoundPlace, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(place + 1)));
}

void SetWindowAccelerators(HWND window, HACCEL table) { ::SetPropW(window, kAccelerators, table); }

void HandleKeysAsDialog(HWND window) { ::SetPropW(window, kMarker, reinterpret_cast<HANDLE>(1)); }

bool TranslateDialogKeys(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd) return false;
  const HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
  if (message.message == WM_KEYDOWN && message.wParam == VK_F6 && root &&
      MoveAlongRound(root, ::GetKeyState(VK_SHIFT) < 0)) {
    return true;
  }
  if (!root) return false;
  if (const auto table = static_cast<HACCEL>(::GetPropW(root, kAccelerators));
      table && ::TranslateAcceleratorW(root, table, &message)) {
    return true;
  }
  if (IsOfClass(root, L"#32770") && ::GetWindow(root, GW_OWNER)) {
    return ::IsDialogMessageW(root, &message) != FALSE;
  }
  if (!::GetPropW(root, kMarker)) return false;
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
  const bool tab = message.message == WM_KEYDOWN && message.wParam == VK_TAB;
  if (!::IsDialogMessageW(root, &message)) return false;
  // As the dialog manager does in a dialog box: a field that Tab moves to has
  // its whole text selected, so that what is typed replaces it.
  const HWND focus = ::GetFocus();
  if (tab && focus && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
    ::SendMessageW(focus, EM_SETSEL, 0, -1);
  }
  // The focus on a push button makes it the default one; once the focus
  // leaves the push buttons, the window's own default button (DM_GETDEFID)
  // is drawn as the default again, as a dialog box's is.
  const LRESULT defaultId = ::SendMessageW(root, DM_GETDEFID, 0, 0);
  HWND defaultButton =
      HIWORD(defaultId) == DC_HASDEFID ? ::GetDlgItem(root, LOWORD(defaultId)) : nullptr;
  if (tab && defaultButton && !IsPushButton(focus)) {
    ::SendMessageW(defaultButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
  return true;
}

}  // namespace mivora::win32
