// Registers many fonts one by one through the main window, as a drop or a long
// command line does, and tells how long each registration took while the face
// list grew. Usage: mivora_registration_bench FOLDER_OF_TTF_FILES
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/message_boxes_memory.h"
#include "common/win32/platform_win32.h"
#include "mivtray/form1.h"
#include "support.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mivora_registration_bench FOLDER\n");
    return 2;
  }
  using namespace mivora;
  FontTableWin32 fonts;
  FileSystemWin32 folders;
  const std::wstring folder = argv[1];
  std::vector<std::wstring> files;
  for (const ListedEntry& entry : folders.List(folder + L"\\*.ttf", 0)) {
    files.push_back(folder + L"\\" + entry.name);
  }
  RegistryStore store(HKEY_CURRENT_USER, L"Software\\MivoraBench");
  ProgramStarterWin32 programs;
  EventQueueWin32 events;
  MessageBoxesMemory boxes(L"Mivora");
  testing::RecordingEnd end;
  mivtray::Form1 form(Platform{fonts, folders, store, programs, events, boxes}, end, L"");
  if (!form.Create()) return 1;
  form.Form_Load(L"");
  ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);

  std::printf("%zu fonts, %zu faces installed before\n", files.size(), fonts.FaceNames().size());
  const std::size_t block = 100;
  LARGE_INTEGER start, blockStart, now;
  ::QueryPerformanceCounter(&start);
  blockStart = start;
  for (std::size_t i = 0; i < files.size(); ++i) {
    form.NewFontsPicup(files[i]);
    if ((i + 1) % block == 0 || i + 1 == files.size()) {
      ::QueryPerformanceCounter(&now);
      const std::size_t inBlock = (i % block) + 1;
      std::printf("files %5zu-%5zu: %7.2f ms each, %zu faces listed\n", i + 1 - inBlock + 1, i + 1,
                  Milliseconds(blockStart, now) / static_cast<double>(inBlock),
                  static_cast<std::size_t>(form.Faces().Count()));
      blockStart = now;
    }
  }
  ::QueryPerformanceCounter(&now);
  std::printf("all: %.0f ms\n", Milliseconds(start, now));
  ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\MivoraBench");
  ::SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);  // releases them all
  return 0;
}
