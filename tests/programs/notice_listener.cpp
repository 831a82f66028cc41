// Another program, as far as font-change notices go: a top-level window that
// counts every WM_FONTCHANGE it gets and writes the count to the file named on
// its command line. It ends when its window is closed.
#include <windows.h>

#include <string>

namespace {

std::wstring countFile;
int notices = 0;

void WriteCount() {
  const std::string text = std::to_string(notices) + "\n";
  HANDLE file = ::CreateFileW(countFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_FONTCHANGE:
      ++notices;
      WriteCount();
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  countFile = argv[1];
  WriteCount();
  WNDCLASSW listener{};
  listener.lpfnWndProc = Procedure;
  listener.hInstance = ::GetModuleHandleW(nullptr);
  listener.lpszClassName = L"MivoraNoticeListener";
  ::RegisterClassW(&listener);
  ::CreateWindowW(L"MivoraNoticeListener", L"listener", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                  nullptr, listener.hInstance, nullptr);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
  return 0;
}
