#include <windows.h>
#include <commctrl.h>

#include "common/win32/message_loop.h"
#include "common/win32/ole_session.h"
#include "common/win32/platform_win32.h"
#include "common/win32/program_folder.h"
#include "mivtray/form1.h"
#include "mivtray/rules/command_line.h"
#include "mivtray/rules/hand_over_text.h"
#include "mivtray/single_instance.h"

namespace {

class ExitProcessEnd final : public mivora::ProgramEnd {
 public:
  void End() override { ::ExitProcess(0); }
};

// A later start's command line goes to the running mivtray. False when this
// start is to run as mivtray itself: the running one had ended meanwhile.
bool HandedOver(mivora::mivtray::SingleInstance& instance, const std::wstring& commandLine) {
  using Result = mivora::mivtray::SingleInstance::HandOverResult;
  const Result result = instance.HandOver(commandLine);
  if (result == Result::kBecameFirst) return false;
  if (result == Result::kNoAnswer) {
    mivora::NoYield noYield;
    mivora::MessageBoxesWin32 boxes(L"Mivora");
    boxes.Show(mivora::NotHandedOverText(mivora::SplitCommandLine(commandLine, noYield)),
               mivora::box::kOkStop, std::nullopt);
  }
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int show) {
  mivora::mivtray::SingleInstance instance;
  if (!instance.IsFirst() && HandedOver(instance, commandLine)) return 0;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  mivora::win32::OleSession ole;  // drops onto the face list
  mivora::PlatformWin32 platform(L"Mivora");
  ExitProcessEnd end;
  mivora::mivtray::Form1 form(platform.View(), end, mivora::win32::ProgramFolder());
  if (!form.Create()) return 1;
  platform.messages.SetMainWindow(form.hwnd());
  // A settings section of another program ends the start before any window shows.
  if (!form.Form_Load(commandLine)) return 0;
  form.Show(show);
  const int code = mivora::win32::RunMessageLoop();
  // Told to quit by another program: the program ends as its window's close ends it.
  form.Form_Unload();
  return code;
}
