// Drives the running programs for the pictures in the README (tools/screenshots.sh):
//
//   screen_driver wait CLASS                  until a window of the class is shown (30 s at most)
//   screen_driver command CLASS ID            the window's menu item or button ID (WM_COMMAND)
//   screen_driver key CLASS ID                the window's keyboard shortcut ID (WM_COMMAND)
//   screen_driver select CLASS LIST ROW [TO]  makes ROW (to TO) of the list LIST the chosen rows
//   screen_driver minimize CLASS              minimizes the window
//   screen_driver move CLASS X Y              puts the window's top left corner there
//   screen_driver size CLASS W H              gives the window that width and height
//   screen_driver rect CLASS                  prints the shown window's place: left top width
//                                             height
//   screen_driver point CLASS LIST ROW        rests the pointer on ROW of the list LIST
//   screen_driver tray-menu                   right-clicks the tray's last icon, as a user opens
//                                             its menu
//   screen_driver pointer X Y                 moves the pointer there
//   screen_driver escape                      presses Esc
//   screen_driver type TEXT                   types the text, as an input method gives it
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// A window of the class; one that is shown when asked.
HWND Find(const std::wstring& className, bool shown) {
  for (int tries = 0; tries < 3000; ++tries) {
    for (HWND window = ::FindWindowExW(nullptr, nullptr, className.c_str(), nullptr); window;
         window = ::FindWindowExW(nullptr, window, className.c_str(), nullptr)) {
      if (!shown || ::IsWindowVisible(window)) return window;
    }
    ::Sleep(10);
  }
  return nullptr;
}

// Moves the pointer there, and presses and lets go the buttons of the flags given.
void PointerTo(POINT screen, std::initializer_list<DWORD> buttons = {}) {
  ::SetCursorPos(screen.x, screen.y);
  for (DWORD button : buttons) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button;
    ::SendInput(1, &input, sizeof input);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring what = argv[1];
  if (what == L"tray-menu") {
    HWND bar = Find(L"Shell_TrayWnd", true);
    if (!bar) return 1;
    RECT place{};
    ::GetWindowRect(bar, &place);
    const int size = place.bottom - place.top;
    PointerTo({place.right - size / 2, place.top + size / 2},
              {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    return 0;
  }
  if (what == L"pointer" && argc == 4) {
    PointerTo({_wtoi(argv[2]), _wtoi(argv[3])});
    return 0;
  }
  if (what == L"escape") {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = VK_ESCAPE;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
    return 0;
  }
  if (what == L"type" && argc == 3) {
    for (const wchar_t* c = argv[2]; *c; ++c) {
      INPUT keys[2] = {};
      for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = *c;
        key.ki.dwFlags = KEYEVENTF_UNICODE;
      }
      keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
      ::SendInput(2, keys, sizeof(INPUT));
    }
    return 0;
  }
  if (argc < 3) return 2;
  HWND window = Find(argv[2], what == L"wait" || what == L"rect");
  if (!window) return 1;
  if (what == L"command" && argc == 4) {
    const int id = _wtoi(argv[3]);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
  } else if (what == L"key" && argc == 4) {
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(_wtoi(argv[3]), 1), 0);
  } else if (what == L"select" && (argc == 5 || argc == 6)) {
    const int id = _wtoi(argv[3]);
    HWND list = ::GetDlgItem(window, id);
    const int row = _wtoi(argv[4]);
    const int last = argc == 6 ? _wtoi(argv[5]) : row;
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(row), static_cast<LPARAM>(last));
    ::SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
  } else if (what == L"point" && argc == 5) {
    HWND list = ::GetDlgItem(window, _wtoi(argv[3]));
    RECT row{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(_wtoi(argv[4])),
                   reinterpret_cast<LPARAM>(&row));
    POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::ClientToScreen(list, &middle);
    PointerTo({middle.x - 8, middle.y});
    ::Sleep(100);
    PointerTo(middle);
  } else if (what == L"minimize") {
    ::PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (what == L"move" && argc == 5) {
    ::SetWindowPos(window, nullptr, _wtoi(argv[3]), _wtoi(argv[4]), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (what == L"size" && argc == 5) {
    ::SetWindowPos(window, nullptr, 0, 0, _wtoi(argv[3]), _wtoi(argv[4]),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (what == L"rect") {
    RECT place{};
    ::GetWindowRect(window, &place);
    std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right - place.left,
                place.bottom - place.top);
  } else if (what != L"wait") {
    return 2;
  }
  return 0;
}
