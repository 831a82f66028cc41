#include <windows.h>
#include <commctrl.h>

#include "common/win32/message_loop.h"
#include "common/win32/platform_win32.h"
#include "common/win32/program_folder.h"
#include "common/win32/window.h"
#include "mivconf/form1.h"

namespace {

// The dialog is closed: the message loop ends, and with it the program.
class QuitEnd final : public mivora::ProgramEnd {
 public:
  void End() override { ::PostQuitMessage(0); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  mivora::PlatformWin32 platform(L"MIVCONF");
  QuitEnd end;
  mivora::mivconf::Form1 form(platform.View(), end, mivora::win32::ProgramFolder());
  if (!form.Create()) return 1;
  // A handler that fails ends the dialog without writing anything.
  mivora::win32::Window::OnFailure([] { ::ExitProcess(1); });
  platform.messages.SetMainWindow(form.hwnd());
  ::ShowWindow(form.hwnd(), show);
  return mivora::win32::RunMessageLoop();
}
