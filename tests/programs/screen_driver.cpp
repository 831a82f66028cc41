// Drives the running programs for the pictures in the README (tools/screenshots.sh):
//
//   screen_driver wait CLASS             until a window of the class is shown (30 s at most)
//   screen_driver command CLASS ID       the window's menu item or button ID (WM_COMMAND)
//   screen_driver select CLASS LIST ROW  makes ROW of the list LIST the chosen row
//   screen_driver minimize CLASS         minimizes the window
//   screen_driver move CLASS X Y         puts the window's top left corner there
//   screen_driver rect CLASS             prints the window's place: left top width height
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A window of the class; one that is shown when asked.
HWND Find(const std::wstring& className, bool shown) {
  for (int tries = 0; tries < 3000; ++tries) {
    HWND window = ::FindWindowW(className.c_str(), nullptr);
    if (window && (!shown || ::IsWindowVisible(window))) return window;
    ::Sleep(10);
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const std::wstring what = argv[1];
  HWND window = Find(argv[2], what == L"wait" || what == L"rect");
  if (!window) return 1;
  if (what == L"command" && argc == 4) {
    const int id = _wtoi(argv[3]);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
  } else if (what == L"select" && argc == 5) {
    const int id = _wtoi(argv[3]);
    HWND list = ::GetDlgItem(window, id);
    const WPARAM row = static_cast<WPARAM>(_wtoi(argv[4]));
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
    ::SendMessageW(list, LB_SETCARETINDEX, row, FALSE);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
  } else if (what == L"minimize") {
    ::PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (what == L"move" && argc == 5) {
    ::SetWindowPos(window, nullptr, _wtoi(argv[3]), _wtoi(argv[4]), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
