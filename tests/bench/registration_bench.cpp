// Benchmarks of the registration under Wine, one command each (tools/bench.sh).
//
//   registration_bench load FOLDER REPEATS   mivtray's main window loading every font of the
//                                            folder from its command line and as a folder
//                                            dropped onto the shown window, against a minimal
//                                            program doing the two reads and against bare
//                                            AddFontResourceW, alternating
//   registration_bench release FOLDER REPEATS  every font of the folder dropped, then released by
//                                            解除 with all rows and with every other row chosen,
//                                            and by the program's end, against bare
//                                            RemoveFontResourceW of the same files, alternating
//   registration_bench drop FOLDER REPEATS   every font of the folder in one drop onto the shown
//                                            window, and the program's end after it, against bare
//                                            AddFontResourceW and RemoveFontResourceW, alternating
//   registration_bench refused FOLDER        a drop of files that the font table refuses
//   registration_bench reads FOLDER REPEATS  what a read of a face's styles costs beside an add:
//                                            the folder's files added, each followed by a read
//                                            of the styles of the face its names give, against
//                                            the adds alone and one read of every face name
//                                            after them; and a read of a face's styles in every
//                                            character set against one in a single one
//   registration_bench memory FOLDER SIGNALS with the folder's faces listed, waits to be
//                                            measured (bench_support.h); tells what the heaps
//                                            hold and took, before the drop, at their most
//                                            during it and at rest
//   registration_bench memory-minimal FOLDER SIGNALS  the same for a plain window listing the
//                                            folder's files; with "register" after it, the
//                                            window registers them too
#include <windows.h>

#include <malloc.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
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

void ReleaseAll(const std::vector<std::wstring>& files) {
  for (const std::wstring& file : files) {
    while (::RemoveFontResourceW(file.c_str())) {
    }
  }
  ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  bench::Settle();
}

// mivtray.exe's event queue, noting when the first row has come and the
// longest time without a new row after it.
class FirstRowWatch final : public EventQueue {
 public:
  void DoEvents() override {
    events_.DoEvents();
    if (!faces) return;
    // Looked at once a millisecond at most: asking the list costs a message.
    const double now = clock.Milliseconds();
    if (now - lastLook_ < 1) return;
    lastLook_ = now;
    const int rows = faces->Count();
    if (rows == rows_) return;
    if (first < 0) first = now;
    if (rows_ > 0) longestGap = std::max(longestGap, now - lastRow_);
    rows_ = rows;
    lastRow_ = now;
  }
  void Start() {
    clock = Stopwatch();
    lastLook_ = -1;
    first = -1;
    longestGap = 0;
    rows_ = faces ? faces->Count() : 0;
  }

  FaceList* faces = nullptr;
  Stopwatch clock;
  double first = -1;  // milliseconds from the start
  double longestGap = 0;

 private:
  EventQueueWin32 events_;
  int rows_ = 0;
  double lastRow_ = 0;
  double lastLook_ = -1;
};

// mivtray's main window on the platform mivtray.exe has, with settings of its own.
struct MainWindow {
  MainWindow() : form(View(), end, L"") {
    form.Create();
    watch.faces = &form.Faces();
  }
  ~MainWindow() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MivoraBench"); }
  Platform View() {
    const Platform view = platform.View();
    return {view.fonts, view.files,    view.settings, view.programs,
            watch,      view.messages, view.codePages};
  }

  PlatformWin32 platform{L"Mivora", HKEY_CURRENT_USER, L"Software\\MivoraBench"};
  FirstRowWatch watch;
  testing::RecordingEnd end;
  mivtray::Form1 form;
};

// How long the load took, when its first row came, and the longest time
// without a new row after it.
struct Timed {
  double elapsed;
  double firstRow;
  double longestGap;
  int fallbacks;  // batches registered again one file at a time
  double end;     // the program's end, every row released
};

Timed MivtrayCommandLine(const std::vector<std::wstring>& files) {
  std::wstring commandLine;
  for (const std::wstring& file : files) commandLine += (commandLine.empty() ? L"" : L" ") + file;
  MainWindow main;
  main.watch.Start();
  main.form.Form_Load(commandLine);
  const double elapsed = main.watch.clock.Milliseconds();
  if (main.form.Faces().Count() != static_cast<int>(files.size())) std::printf("rows missing!\n");
  const int fallbacks = main.form.intake().counts().fallbacks;
  const Stopwatch ending;
  main.form.Form_Unload();
  return {elapsed, main.watch.first, main.watch.longestGap, fallbacks, ending.Milliseconds()};
}

// The folder dropped onto the shown main window; how long the drop took and
// how many rows it listed.
std::pair<Timed, int> MivtrayDrop(const std::wstring& folder) {
  MainWindow main;
  main.form.Form_Load(L"");
  ::ShowWindow(main.form.hwnd(), SW_SHOWNORMAL);
  bench::Settle();
  main.watch.Start();
  main.form.List4_OLEDragDrop({folder});
  const double elapsed = main.watch.clock.Milliseconds();
  const int rows = main.form.Faces().Count();
  const int fallbacks = main.form.intake().counts().fallbacks;
  const Stopwatch ending;
  main.form.Form_Unload();
  return {{elapsed, main.watch.first, main.watch.longestGap, fallbacks, ending.Milliseconds()},
          rows};
}

int CALLBACK CollectName(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
  reinterpret_cast<std::vector<std::wstring>*>(names)->emplace_back(font->lfFaceName);
  return 1;
}

// What the registration does at its plainest: read the names, add the file,
// tell the windows, read again, and walk both lists for the new names.
double MinimalTwoReads(const std::vector<std::wstring>& files) {
  HDC screen = ::GetDC(nullptr);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  std::vector<std::wstring> listed;
  Stopwatch clock;
  for (const std::wstring& file : files) {
    std::vector<std::wstring> before, after;
    ::EnumFontFamiliesExW(screen, &all, CollectName, reinterpret_cast<LPARAM>(&before), 0);
    before.emplace_back();
    if (!::AddFontResourceW(file.c_str())) continue;
    ::SendNotifyMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
    ::EnumFontFamiliesExW(screen, &all, CollectName, reinterpret_cast<LPARAM>(&after), 0);
    after.emplace_back();
    std::size_t j = 0;
    for (const std::wstring& name : after) {
      if (j < before.size() && name == before[j]) {
        ++j;
      } else {
        listed.push_back(name);
      }
    }
  }
  const double elapsed = clock.Milliseconds();
  ::ReleaseDC(nullptr, screen);
  return elapsed;
}

double BareAdd(const std::vector<std::wstring>& files) {
  Stopwatch clock;
  for (const std::wstring& file : files) ::AddFontResourceW(file.c_str());
  return clock.Milliseconds();
}

int Load(const std::wstring& folder, int repeats) {
  const std::vector<std::wstring> files = bench::FilesIn(folder, L"*.ttf");
  const double n = static_cast<double>(files.size());
  {
    // The first window of a new Wine server waits for its desktop: not in any figure.
    MainWindow warm;
    ::ShowWindow(warm.form.hwnd(), SW_SHOWNORMAL);
    bench::Settle();
  }
  std::vector<double> commandLine, dropped, minimal, bare, firstOfCommandLine, firstOfDrop, gaps;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const Timed started = MivtrayCommandLine(files);
    commandLine.push_back(started.elapsed / n);
    firstOfCommandLine.push_back(started.firstRow);
    gaps.push_back(started.longestGap);
    ReleaseAll(files);
    const auto [timed, rows] = MivtrayDrop(folder);
    if (rows != static_cast<int>(files.size())) std::printf("rows missing!\n");
    dropped.push_back(timed.elapsed / n);
    firstOfDrop.push_back(timed.firstRow);
    gaps.push_back(timed.longestGap);
    ReleaseAll(files);
    minimal.push_back(MinimalTwoReads(files) / n);
    ReleaseAll(files);
    bare.push_back(BareAdd(files) / n);
    ReleaseAll(files);
    std::printf(
        "repeat %d: command line %.3f, drop %.3f, minimal %.3f, bare %.3f ms per file; "
        "fallbacks %d and %d\n",
        repeat + 1, commandLine.back(), dropped.back(), minimal.back(), bare.back(),
        started.fallbacks, timed.fallbacks);
  }
  const double b = Median(minimal), c = Median(bare);
  const auto spread = [](const std::vector<double>& values) {
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return std::pair{*least, *most};
  };
  std::printf("%zu fonts, medians of %d (least – most), ms per file:\n", files.size(), repeats);
  const auto line = [&](const char* what, const std::vector<double>& values, double first) {
    const double median = Median(values);
    const auto [least, most] = spread(values);
    std::printf("  (a) %-24s %6.3f (%.3f – %.3f)   a/b %.3f   a/c %.2f   first row after %.0f ms\n",
                what, median, least, most, median / b, median / c, first);
  };
  line("mivtray, command line", commandLine, Median(firstOfCommandLine));
  line("mivtray, folder dropped", dropped, Median(firstOfDrop));
  std::printf("  (b) minimal two reads        %6.3f (%.3f – %.3f)\n", b, spread(minimal).first,
              spread(minimal).second);
  std::printf("  (c) bare AddFontResourceW    %6.3f (%.3f – %.3f)\n", c, spread(bare).first,
              spread(bare).second);
  std::printf("  rows at most %.0f ms apart during the loads\n", spread(gaps).second);

  return 0;
}

// The main window with the folder dropped onto it; every other row chosen
// when asked, else every row.
struct Dropped {
  explicit Dropped(const std::wstring& folder) {
    main.form.Form_Load(L"");
    ::ShowWindow(main.form.hwnd(), SW_SHOWNORMAL);
    main.form.List4_OLEDragDrop({folder});
    bench::Settle();
  }
  void Choose(bool everyOther) {
    HWND list = main.form.Control(mivtray::Form1::kList4);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    if (!everyOther) ::SendMessageW(list, LB_SETSEL, TRUE, -1);
    for (int row = 0; everyOther && row < main.form.Faces().Count(); row += 2) {
      ::SendMessageW(list, LB_SETSEL, TRUE, row);
    }
  }
  // Milliseconds of a press of 解除; the longest the window took meanwhile to
  // answer a message that another thread sent it every 20 ms.
  double Release(double& longestAnswer) {
    std::atomic<bool> done = false;
    std::atomic<double> longest = 0;
    HWND window = main.form.hwnd();
    std::thread asking([&] {
      while (!done) {
        Stopwatch asked;
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
        longest = std::max(longest.load(), asked.Milliseconds());
        ::Sleep(20);
      }
    });
    Stopwatch clock;
    ::SendMessageW(main.form.Control(mivtray::Form1::kCommand2), BM_CLICK, 0, 0);
    const double elapsed = clock.Milliseconds();
    done = true;
    // The last question may wait for this thread's queue: answered here.
    while (asking.joinable()) {
      bench::Settle();
      asking.join();
    }
    longestAnswer = longest;
    return elapsed;
  }
  MainWindow main;
};

double BareRemove(const std::vector<std::wstring>& files, bool everyOther) {
  Stopwatch clock;
  for (std::size_t file = 0; file < files.size(); file += everyOther ? 2 : 1) {
    ::RemoveFontResourceW(files[file].c_str());
  }
  return clock.Milliseconds();
}

int Release(const std::wstring& folder, int repeats) {
  const std::vector<std::wstring> files = bench::FilesIn(folder, L"*.ttf");
  const double n = static_cast<double>(files.size());
  std::vector<double> all, half, end, bareAll, bareHalf, answers;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    {
      Dropped dropped(folder);
      dropped.Choose(false);
      double answer = 0;
      all.push_back(dropped.Release(answer) / n);
      answers.push_back(answer);
      dropped.main.form.Form_Unload();
    }
    ReleaseAll(files);
    {
      Dropped dropped(folder);
      dropped.Choose(true);
      double answer = 0;
      half.push_back(dropped.Release(answer) / std::ceil(n / 2));
      answers.push_back(answer);
      dropped.main.form.Form_Unload();
    }
    ReleaseAll(files);
    {
      Dropped dropped(folder);
      Stopwatch clock;
      dropped.main.form.Form_Unload();
      end.push_back(clock.Milliseconds() / n);
    }
    ReleaseAll(files);
    BareAdd(files);
    bareAll.push_back(BareRemove(files, false) / n);
    ReleaseAll(files);
    BareAdd(files);
    bareHalf.push_back(BareRemove(files, true) / std::ceil(n / 2));
    ReleaseAll(files);
    std::printf(
        "repeat %d: all %.3f, every other %.3f, the end %.3f, bare %.3f and %.3f ms per file\n",
        repeat + 1, all.back(), half.back(), end.back(), bareAll.back(), bareHalf.back());
  }
  const double c = Median(bareAll);
  std::printf("%zu files, medians of %d, ms per file released:\n", files.size(), repeats);
  std::printf("  解除, every row chosen          %.3f   %.2f× bare\n", Median(all),
              Median(all) / c);
  std::printf("  解除, every other row chosen    %.3f   %.2f× bare of the same files\n",
              Median(half), Median(half) / Median(bareHalf));
  std::printf("  the program's end              %.3f   %.2f× bare\n", Median(end), Median(end) / c);
  std::printf("  bare RemoveFontResourceW       %.3f (every other: %.3f)\n", c, Median(bareHalf));
  std::printf("  the window answered within %.0f ms during every release\n",
              *std::max_element(answers.begin(), answers.end()));
  return 0;
}

int OneDrop(const std::wstring& folder, int repeats) {
  const std::vector<std::wstring> files = bench::FilesIn(folder, L"*.ttf");
  const double n = static_cast<double>(files.size());
  {
    MainWindow warm;
    ::ShowWindow(warm.form.hwnd(), SW_SHOWNORMAL);
    bench::Settle();
  }
  std::vector<double> dropped, bare, first, gaps, end, bareEnd;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    const auto [timed, rows] = MivtrayDrop(folder);
    if (rows != static_cast<int>(files.size())) std::printf("rows missing!\n");
    dropped.push_back(timed.elapsed / n);
    first.push_back(timed.firstRow);
    gaps.push_back(timed.longestGap);
    end.push_back(timed.end / n);
    ReleaseAll(files);
    bare.push_back(BareAdd(files) / n);
    bareEnd.push_back(BareRemove(files, false) / n);
    ReleaseAll(files);
    std::printf(
        "repeat %d: drop %.3f, bare %.3f ms per file; first row after %.0f ms, rows at "
        "most %.0f ms apart, %d fallbacks; the end %.3f, bare removal %.3f ms per file\n",
        repeat + 1, dropped.back(), bare.back(), first.back(), gaps.back(), timed.fallbacks,
        end.back(), bareEnd.back());
    std::fflush(stdout);
  }
  const auto [least, most] = std::minmax_element(dropped.begin(), dropped.end());
  std::printf(
      "%zu fonts in one drop, medians of %d: %.3f ms per file (%.3f – %.3f), %.2f× bare "
      "AddFontResourceW (%.3f); first row after %.0f ms; rows at most %.0f ms apart; the end "
      "%.3f ms per file, %.2f× bare RemoveFontResourceW (%.3f)\n",
      files.size(), repeats, Median(dropped), *least, *most, Median(dropped) / Median(bare),
      Median(bare), Median(first), *std::max_element(gaps.begin(), gaps.end()), Median(end),
      Median(end) / Median(bareEnd), Median(bareEnd));
  return 0;
}

int CALLBACK CountEntry(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM entries) {
  ++*reinterpret_cast<int*>(entries);
  return 1;
}

// One enumeration of the face name (every face name when empty) in the
// character set; the entries it gave are counted.
void Enumerate(HDC dc, const std::wstring& face, BYTE charSet, int& entries) {
  LOGFONTW named{};
  named.lfCharSet = charSet;
  face.copy(named.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
  ::EnumFontFamiliesExW(dc, &named, CountEntry, reinterpret_cast<LPARAM>(&entries), 0);
}

int Reads(const std::wstring& folder, int repeats) {
  const std::vector<std::wstring> files = bench::FilesIn(folder, L"*.ttf");
  const double n = static_cast<double>(files.size());
  PlatformWin32 platform{L"Mivora", HKEY_CURRENT_USER, L"Software\\MivoraBench"};
  const Platform view = platform.View();
  std::vector<std::wstring> faces;
  for (const std::wstring& file : files) {
    const FamilyNames names = ReadNamesOf(view.files, view.codePages, file);
    faces.push_back(names && !names->names.empty() ? names->names.front() : L"");
  }
  HDC dc = ::GetDC(nullptr);
  int entries = 0;
  Enumerate(dc, L"", DEFAULT_CHARSET, entries);  // the installed faces, read once at first
  std::vector<double> adds, read, addsAndReads;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    Stopwatch clock;
    for (const std::wstring& file : files) ::AddFontResourceW(file.c_str());
    adds.push_back(clock.Milliseconds() / n);
    const Stopwatch reading;
    Enumerate(dc, L"", DEFAULT_CHARSET, entries);
    read.push_back(reading.Milliseconds());
    ReleaseAll(files);
    clock = Stopwatch();
    for (std::size_t file = 0; file < files.size(); ++file) {
      ::AddFontResourceW(files[file].c_str());
      Enumerate(dc, faces[file], DEFAULT_CHARSET, entries);
    }
    addsAndReads.push_back(clock.Milliseconds() / n);
    if (repeat + 1 < repeats) ReleaseAll(files);
  }
  // With every file registered: a read of one face's styles.
  const auto styleRead = [&](BYTE charSet, int& each) {
    each = 0;
    const Stopwatch clock;
    for (const std::wstring& face : faces) Enumerate(dc, face, charSet, each);
    return clock.Milliseconds() / n;
  };
  int everySet = 0, oneSet = 0;
  const double everySetMs = styleRead(DEFAULT_CHARSET, everySet);
  const double oneSetMs = styleRead(ANSI_CHARSET, oneSet);
  ReleaseAll(files);
  ::ReleaseDC(nullptr, dc);
  std::printf("%zu files, medians of %d, ms:\n", files.size(), repeats);
  std::printf("  adds alone                           %.3f a file\n", Median(adds));
  std::printf("  one read of every face name after    %.1f (%.3f a file)\n", Median(read),
              Median(read) / n);
  std::printf("  each add and a read of its styles    %.3f a file\n", Median(addsAndReads));
  std::printf("  a read of a face's styles            %.3f, %.1f entries (every character set)\n",
              everySetMs, everySet / n);
  std::printf("                                       %.3f, %.1f entries (one character set)\n",
              oneSetMs, oneSet / n);
  return 0;
}

int Refused(const std::wstring& folder) {
  const std::vector<std::wstring> files = bench::FilesIn(folder, L"*.ttf");
  const double elapsed = MivtrayDrop(folder).first.elapsed;
  std::printf("%zu refused files dropped: %.0f ms, %.3f ms per file\n", files.size(), elapsed,
              elapsed / static_cast<double>(files.size()));
  return 0;
}

// The Windows side's heaps: what their blocks in use hold and what they
// took from the system.
struct HeapUse {
  const char* name;
  std::size_t busy = 0, taken = 0, blocks = 0;
};

std::vector<HeapUse> HeapUses() {
  std::vector<HANDLE> heaps(256);
  heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  std::vector<HeapUse> uses;
  const HANDLE crt = reinterpret_cast<HANDLE>(_get_heap_handle());
  for (HANDLE heap : heaps) {
    HeapUse use{heap == ::GetProcessHeap() ? "the process's heap"
                : heap == crt              ? "the C runtime's heap"
                                           : "another heap"};
    PROCESS_HEAP_ENTRY entry{};
    ::HeapLock(heap);
    while (::HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_REGION) use.taken += entry.Region.dwCommittedSize;
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
        use.busy += entry.cbData;
        ++use.blocks;
        // Large blocks are regions of their own.
        if (entry.cbData >= 512 * 1024) use.taken += entry.cbData;
      }
    }
    ::HeapUnlock(heap);
    uses.push_back(use);
  }
  return uses;
}

void PrintHeaps(const std::vector<HeapUse>& uses) {
  for (const HeapUse& use : uses) {
    if (use.taken == 0 && use.busy == 0) continue;
    std::printf("  %s: %zu kB in %zu blocks in use, %zu kB taken\n", use.name, use.busy / 1024,
                use.blocks, use.taken / 1024);
  }
}

// The most each heap held in use at once while it runs, looked at every few
// milliseconds.
class HeapPeaks {
 public:
  HeapPeaks() : looking_([this] { Look(); }) {}
  ~HeapPeaks() { Stop(); }
  std::vector<HeapUse> Stop() {
    done_ = true;
    if (looking_.joinable()) looking_.join();
    return peaks_;
  }

 private:
  void Look() {
    while (!done_) {
      const std::vector<HeapUse> now = HeapUses();
      if (peaks_.size() != now.size()) peaks_ = now;
      for (std::size_t heap = 0; heap < now.size(); ++heap) {
        peaks_[heap].busy = std::max(peaks_[heap].busy, now[heap].busy);
        peaks_[heap].taken = std::max(peaks_[heap].taken, now[heap].taken);
        peaks_[heap].blocks = std::max(peaks_[heap].blocks, now[heap].blocks);
      }
      ::Sleep(5);
    }
  }
  std::atomic<bool> done_{false};
  std::vector<HeapUse> peaks_;
  std::thread looking_;
};

int Memory(const std::wstring& folder, const std::wstring& signals) {
  MainWindow main;
  main.form.Form_Load(L"");
  ::ShowWindow(main.form.hwnd(), SW_SHOWNORMAL);
  bench::Settle();
  const std::vector<HeapUse> before = HeapUses();
  HeapPeaks peaks;
  main.form.List4_OLEDragDrop({folder});
  bench::Settle();
  const std::vector<HeapUse> most = peaks.Stop();
  // At rest, as a user leaves it: the workers have ended.
  ::Sleep(static_cast<DWORD>(2 * BackgroundWorkWin32::kIdleEnd.count()));
  bench::Settle();
  std::printf("mivtray with %d faces listed\n", main.form.Faces().Count());
  std::printf(" before the drop:\n");
  PrintHeaps(before);
  std::printf(" at their most during the drop:\n");
  PrintHeaps(most);
  std::printf(" at rest:\n");
  PrintHeaps(HeapUses());
  std::fflush(stdout);
  bench::AwaitMeasurement(signals);
  main.form.Form_Unload();
  return 0;
}

LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// A window with a list of the folder's files, and nothing else; the fonts
// registered too when asked.
int MemoryMinimal(const std::wstring& folder, const std::wstring& signals, bool registering) {
  const std::vector<std::wstring> fonts = bench::FilesIn(folder, L"*.ttf");
  WNDCLASSW plain{};
  plain.lpfnWndProc = PlainProcedure;
  plain.hInstance = ::GetModuleHandleW(nullptr);
  plain.lpszClassName = L"MivoraBenchPlain";
  ::RegisterClassW(&plain);
  HWND window = ::CreateWindowW(L"MivoraBenchPlain", L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                                nullptr, nullptr, plain.hInstance, nullptr);
  HWND list = ::CreateWindowW(L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 0, 0, 180, 180, window,
                              nullptr, plain.hInstance, nullptr);
  ::ShowWindow(window, SW_SHOWNORMAL);
  for (const std::wstring& font : fonts) {
    if (registering) ::AddFontResourceW(font.c_str());
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font.c_str()));
  }
  bench::Settle();
  std::printf("a plain window with %zu rows%s\n", fonts.size(),
              registering ? ", its fonts registered" : "");
  PrintHeaps(HeapUses());
  std::fflush(stdout);
  bench::AwaitMeasurement(signals);
  ::DestroyWindow(window);
  if (registering) ReleaseAll(fonts);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  win32::OleSession ole;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"load" && argc == 4) return Load(argv[2], _wtoi(argv[3]));
  if (mode == L"refused" && argc == 3) return Refused(argv[2]);
  if (mode == L"reads" && argc == 4) return Reads(argv[2], _wtoi(argv[3]));
  if (mode == L"release" && argc == 4) return Release(argv[2], _wtoi(argv[3]));
  if (mode == L"drop" && argc == 4) return OneDrop(argv[2], _wtoi(argv[3]));
  if (mode == L"memory" && argc == 4) return Memory(argv[2], argv[3]);
  if (mode == L"memory-minimal" && (argc == 4 || argc == 5)) {
    return MemoryMinimal(argv[2], argv[3], argc == 5 && std::wstring(argv[4]) == L"register");
  }
  std::fprintf(stderr, "usage: see the top of registration_bench.cpp\n");
  return 2;
}
