// The folder scanner under Wine against a bare FindFirstFileExW walk of the
// same tree, alternating (tools/bench.sh scan).
//
//   scan_bench FOLDER REPEATS
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/win32/event_queue_win32.h"
#include "common/win32/file_system_win32.h"
#include "intake/folder_scanner.h"

namespace {

using mivora::bench::Median;
using mivora::bench::Stopwatch;

// The plainest walk that collects the same entries: files and folders of
// each level, hidden ones left out, the sub-folders entered.
void BareWalk(const std::wstring& folder, std::vector<std::wstring>& files,
              std::vector<std::wstring>& folders) {
  WIN32_FIND_DATAW found;
  // The pattern *.* matches names without a dot too. FindExInfoBasic leaves out the short 8.3
  // names and the large fetch asks for a bigger buffer per query, so the baseline spends little
  // beyond the walk itself.
  HANDLE find = ::FindFirstFileExW((folder + L"\\*.*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A folder that can't be opened adds nothing of its own, yet the calling level still lists it,
  // since it pushes the path after the recursion whatever that found.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    // Tested before the directory branch, so a hidden or system folder is dropped with its whole
    // subtree.
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      BareWalk(path, files, folders);
      // Pushed after the recursion, so a folder follows its sub-folders: a\b comes before a. The
      // search handle of each level stays open meanwhile.
      folders.push_back(path);
    } else {
      files.push_back(path);
    }
  } while (::FindNextFileW(find, &found));
  ::FindClose(find);
}

// An estimate from lengths, not a measurement of the heap: each path counts its string object plus
// its characters and terminator. With the 2-byte wchar_t of Windows, a path of 40 characters adds
// sizeof(std::wstring) + 82 bytes.
std::size_t Bytes(const mivora::Fsaiki& scanner) {
  std::size_t bytes = 0;
  for (int n = 0; n < scanner.Cs(); ++n) {
    bytes += sizeof(std::wstring) + (scanner.Lget(n).size() + 1) * sizeof(wchar_t);
  }
  for (int n = 0; n < scanner.DCs(); ++n) {
    bytes += sizeof(std::wstring) + (scanner.DLget(n).size() + 1) * sizeof(wchar_t);
  }
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: scan_bench FOLDER REPEATS\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  const int repeats = _wtoi(argv[2]);
  mivora::FileSystemWin32 files;
  mivora::EventQueueWin32 events;
  std::vector<double> scanned, walked;
  std::size_t collected = 0, bytes = 0;
  for (int repeat = 0; repeat < repeats; ++repeat) {
    {
      mivora::Fsaiki scanner(files, events);
      // Started after the scanner is constructed and read before Bytes runs, so the time covers
      // ScanGo alone.
      Stopwatch clock;
      scanner.ScanGo(folder, nullptr);
      scanned.push_back(clock.Milliseconds());
      collected = static_cast<std::size_t>(scanner.Cs()) + static_cast<std::size_t>(scanner.DCs());
      bytes = Bytes(scanner);
    }
    std::vector<std::wstring> bareFiles, bareFolders;
    Stopwatch clock;
    BareWalk(folder, bareFiles, bareFolders);
    walked.push_back(clock.Milliseconds());
    // Both entry counts are printed because the times compare fairly only if the two walks
    // collected the same number.
    std::printf("repeat %d: scanner %.0f ms, bare walk %.0f ms (%zu and %zu entries)\n", repeat + 1,
                scanned.back(), walked.back(), collected, bareFiles.size() + bareFolders.size());
  }
  // A ratio above 1 means the scanner is slower: medians of 300 ms and 200 ms print 1.50.
  std::printf("medians of %d: scanner %.0f ms, bare walk %.0f ms, ratio %.2f\n", repeats,
              Median(scanned), Median(walked), Median(scanned) / Median(walked));
  std::printf("the scanner holds %zu entries in %zu kB\n", collected, bytes / 1024);
  return 0;
}
