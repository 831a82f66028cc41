#include <windows.h>
#include <commctrl.h>

#include <string>

#include "common/platform_win32.h"
#include "common/win32/message_loop.h"
#include "mivtray/form1.h"

namespace {

class ExitProcessEnd final : public mivora::ProgramEnd {
 public:
  void End() override { ::ExitProcess(0); }
};

std::wstring OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.rfind(L'\\'));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  mivora::PlatformWin32 platform(L"Mivora");
  ExitProcessEnd end;
  mivora::mivtray::Form1 form(platform.View(), end, OwnFolder());
  if (!form.Create()) return 1;
  form.Form_Load(commandLine);
  ::ShowWindow(form.hwnd(), show);
  return mivora::win32::RunMessageLoop();
}
