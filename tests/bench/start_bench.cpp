// One start of mivtray.exe with a font on its command line, under Wine
// (tools/bench.sh start): how long until the window lists the font, and until
// the work folder left by an earlier run is gone.
//
//   start_bench MIVTRAY FONT
//
// Prints "listed N ms, cleaned M ms" and closes the program again.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "mivtray/form1.h"
#include "running_program.h"

namespace {

using namespace mivora;

bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: start_bench MIVTRAY FONT\n");
    return 2;
  }
  wchar_t windows[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring workFolder = std::wstring(windows) + L"\\temp\\mivora_worktemp";

  bench::Stopwatch clock;
  testing::RunningProgram mivtray(argv[1], L"\"" + std::wstring(argv[2]) + L"\"");
  double listed = -1, cleaned = -1;
  HWND form = nullptr;
  testing::WaitUntil(
      [&] {
        if (!form) form = mivtray.FindWindow(L"MivoraForm1", L"Mivora");
        if (form && listed < 0 &&
            ::SendMessageW(::GetDlgItem(form, mivtray::Form1::kList4), LB_GETCOUNT, 0, 0) > 0) {
          listed = clock.Milliseconds();
        }
        if (cleaned < 0 && !Exists(workFolder)) cleaned = clock.Milliseconds();
        return listed >= 0 && cleaned >= 0;
      },
      300000);
  std::printf("listed %.0f ms, cleaned %.0f ms\n", listed, cleaned);
  if (form) ::PostMessageW(form, WM_CLOSE, 0, 0);
  mivtray.WaitForEnd(60000);
  return listed >= 0 && cleaned >= 0 ? 0 : 1;
}
