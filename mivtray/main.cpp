#include <windows.h>
#include <commctrl.h>

#include "common/win32/message_loop.h"
#include "common/win32/ole_session.h"
#include "common/win32/platform_win32.h"
#include "common/win32/program_folder.h"
#include "mivtray/form1.h"
#include "mivtray/single_instance.h"

namespace {

class ExitProcessEnd final : public mivora::ProgramEnd {
 public:
  void End() override { ::ExitProcess(0); }
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
  mivora::mivtray::SingleInstance instance;
  if (!instance.IsFirst()) {
    mivora::mivtray::SingleInstance::HandOver(commandLine);
    return 0;
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  mivora::win32::OleSession ole;  // drops onto the face list
  mivora::PlatformWin32 platform(L"Mivora");
  ExitProcessEnd end;
  mivora::mivtray::Form1 form(platform.View(), end, mivora::win32::ProgramFolder());
  if (!form.Create()) return 1;
  mivora::mivtray::SingleInstance::Mark(form.hwnd());
  platform.messages.SetMainWindow(form.hwnd());
  // A settings section of another program ends the start before any window shows.
  if (!form.Form_Load(commandLine)) return 0;
  form.Show(show);
  return mivora::win32::RunMessageLoop();
}
