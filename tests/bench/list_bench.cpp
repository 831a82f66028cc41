// Benchmarks of the face list under Wine, one command each (tools/bench.sh).
//
//   list_bench find ROWS   type-to-find on ROWS rows: a prefix typed a key at a time that a
//                          row lastFamily down begins with, one that no row begins with, and a held
//                          key whose repeats come faster than they are taken; ms per character
//   list_bench page FOLDER   the fonts of FOLDER listed and their rows drawn a page at a time, in
//                          the list's font and in their own faces, each page seen first and
//                          again: ms per page, for the window's page, this screen's and one of
//                          175 rows (a screen of 1080 lines); and pages of 40 lines of the
//                          sample window's comparison of the faces
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/win32/ole_session.h"
#include "common/win32/platform_win32.h"
#include "mivtray/face_list/face_row_painter.h"
#include "mivtray/form1.h"
#include "mivtray/rules/sample_rules.h"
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
    matching.push_back(Typed(main.List(), lastFamily, true) /
                       static_cast<double>(lastFamily.size()));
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

void PrintPages(const char* what, const std::vector<double>& pages) {
  std::printf("  %-44s median %6.2f  slowest %6.2f\n", what, Median(pages),
              pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end()));
}

// Draws the rows of each page onto a bitmap, as the list box asks its owner
// to draw them, twice: ms per page, the first time and again. On a bitmap,
// what the window server adds under Wine (which differs from run to run) is
// left out.
void DrawPages(const wchar_t* what, FaceList& faces, HDC dc, int width, int rowHeight, int pageRows,
               bool ownFaces, bool compared = false) {
  mivtray::FaceRowPainter painter;
  painter.SetRowHeight(rowHeight);
  painter.DrawInOwnFaces(ownFaces);
  painter.SetRowsInSight(pageRows);  // as the list tells it
  std::vector<double> firstSeen, again;
  const int rows = faces.Count();
  for (int top = 0; top + pageRows <= rows; top += pageRows) {
    for (std::vector<double>* times : {&firstSeen, &again}) {
      Stopwatch clock;
      for (int row = top; row < top + pageRows; ++row) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemID = static_cast<UINT>(row);
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = dc;
        item.rcItem = {0, 0, width, rowHeight};
        const ListedFace face = faces.Listed(row);
        if (compared) {
          painter.DrawComparison(item, face.Text(), face, L"Happy-go-lucky", width * 2 / 5);
        } else {
          painter.Draw(item, face.Text(), face);
        }
      }
      times->push_back(clock.Milliseconds());
    }
  }
  std::printf(" %ls, %d rows a page:\n", what, pageRows);
  PrintPages("a page seen first", firstSeen);
  PrintPages("the same page again", again);
}

int Page(const std::wstring& folder) {
  MainWindow main;
  main.form.intake().Queue({folder});
  main.form.intake().RunQueuedDrops(main.form);
  bench::Settle();
  HWND list = main.List();
  RECT inner{};
  ::GetClientRect(list, &inner);
  const int rowHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  HDC screen = ::GetDC(list);
  HDC dc = ::CreateCompatibleDC(screen);
  const int comparedHeight = ComparedLineHeight(6);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max<int>(inner.right, 600),
                                            std::max(rowHeight, comparedHeight));
  const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
  std::printf("%d rows, %d px high, ms per page:\n", main.form.Faces().Count(), rowHeight);
  // The window's rows as it opens, and those of a window as high as the screen.
  for (const int pageRows : {std::max(1, static_cast<int>(inner.bottom / rowHeight)),
                             ::GetSystemMetrics(SM_CYSCREEN) / rowHeight, 175}) {
    DrawPages(L"in the list's font", main.form.Faces(), dc, inner.right, rowHeight, pageRows,
              false);
    DrawPages(L"in their own faces", main.form.Faces(), dc, inner.right, rowHeight, pageRows, true);
  }
  // The sample window's comparison, at the size factor it opens with.
  DrawPages(L"compared, the sample's lines", main.form.Faces(), dc, 600, comparedHeight, 40, true,
            /*compared=*/true);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(list, screen);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  win32::OleSession ole;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"find" && argc == 3) return Find(_wtoi(argv[2]));
  if (mode == L"page" && argc == 3) return Page(argv[2]);
  std::fprintf(stderr, "usage: see the top of list_bench.cpp\n");
  return 2;
}
