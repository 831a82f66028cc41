// Benchmarks of the face list under Wine, one command each (tools/bench.sh).
//
//   list_bench find ROWS   type-to-find on ROWS rows: a prefix typed a key at a time that a
//                          row lastFamily down begins with, one that no row begins with, and a held
//                          key whose repeats come faster than they are taken; ms per character
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/win32/ole_session.h"
#include "common/win32/platform_win32.h"
#include "mivtray/form1.h"
#include "support.h"

namespace {

using namespace mivora;
using bench::Median;
using bench::Stopwatch;

// mivtray's main window on the platform mivtray.exe has, with settings of its own.
struct MainWindow {
  MainWindow() : form(platform.View(), end, L"") {
    form.Create();
    form.Form_Load(L"");
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
    bench::Settle();
  }
  ~MainWindow() {
    form.Form_Unload();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MivoraBench");
  }
  HWND List() const { return form.Control(mivtray::Form1::kList4); }

  PlatformWin32 platform{L"Mivora", HKEY_CURRENT_USER, L"Software\\MivoraBench"};
  testing::RecordingEnd end;
  mivtray::Form1 form;
};

// Posts the characters to the list and dispatches until they are taken: the
// milliseconds that took.
double Typed(HWND list, const std::wstring& characters, bool oneAtATime) {
  Stopwatch clock;
  for (const wchar_t c : characters) {
    ::PostMessageW(list, WM_CHAR, c, 1);
    if (oneAtATime) testing::DispatchWaiting();
  }
  testing::DispatchWaiting();
  return clock.Milliseconds();
}

int Find(int rows) {
  MainWindow main;
  // Names as a designer's list has them: families, each in several styles.
  for (int row = 0; row < rows; ++row) {
    main.form.Faces().Append(
        {L"Mivora Bench Family " + std::to_wstring(row / 4), FaceStyle{L"Style", 400, false}},
        L"C:\\fonts\\" + std::to_wstring(row) + L".ttf");
  }
  bench::Settle();
  const std::wstring lastFamily = L"mivora bench family " + std::to_wstring((rows - 1) / 4);
  std::vector<double> matching, none, held;
  for (int repeat = 0; repeat < 5; ++repeat) {
    ::SendMessageW(main.List(), LB_SETCARETINDEX, 0, FALSE);
    ::Sleep(1100);  // a new prefix
    matching.push_back(Typed(main.List(), lastFamily, true) / static_cast<double>(lastFamily.size()));
    ::Sleep(1100);
    const std::wstring nothing = L"zz no face begins so";
    none.push_back(Typed(main.List(), nothing, true) / static_cast<double>(nothing.size()));
    ::Sleep(1100);
    held.push_back(Typed(main.List(), std::wstring(2000, L'm'), false) / 2000.0);
  }
  std::printf("type-to-find on %d rows, medians of 5, ms per character:\n", rows);
  std::printf("  a prefix of the last family, a key at a time   %.3f\n", Median(matching));
  std::printf("  a prefix no row begins with, a key at a time   %.3f\n", Median(none));
  std::printf("  a held key, 2,000 repeats waiting              %.4f\n", Median(held));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  win32::OleSession ole;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"find" && argc == 3) return Find(_wtoi(argv[2]));
  std::fprintf(stderr, "usage: see the top of list_bench.cpp\n");
  return 2;
}
