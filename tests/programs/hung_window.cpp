// Another program whose window has stopped answering: it shows a top-level
// window and then never looks at its messages again.
#include <windows.h>

int wmain() {
  WNDCLASSW hung{};
  hung.lpfnWndProc = ::DefWindowProcW;
  hung.hInstance = ::GetModuleHandleW(nullptr);
  hung.lpszClassName = L"MivoraHungWindow";
  ::RegisterClassW(&hung);
  HWND window = ::CreateWindowW(L"MivoraHungWindow", L"hung", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                                0, 100, 100, nullptr, nullptr, hung.hInstance, nullptr);
  ::UpdateWindow(window);
  ::Sleep(INFINITE);
  return 0;
}
