// The reader of name tables under Wine on files whose tables claim far more
// than the files hold (tools/bench.sh names).
//
//   names_bench REPEATS FILE...
// Prints, for each file, the median time of a read and how many names it gave.
// Windows' counters of memory read 0 under Wine: tools/bench.sh measures the
// process's peak from the Linux side.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/win32/code_pages_win32.h"
#include "common/win32/file_system_win32.h"
#include "fonts/family_names.h"

namespace {

using mivora::bench::Median;
using mivora::bench::Stopwatch;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const int repeats = _wtoi(argv[1]);
  mivora::FileSystemWin32 files;
  mivora::CodePagesWin32 codePages;
  for (int arg = 2; arg < argc; ++arg) {
    std::vector<double> times;
    std::size_t names = 0;
    for (int round = 0; round < repeats; ++round) {
      Stopwatch watch;
      const auto file = files.OpenForReading(argv[arg]);
      const auto read = file ? mivora::ReadFamilyNames(*file, codePages) : std::nullopt;
      times.push_back(watch.Milliseconds());
      names = read ? read->names.size() : 0;
    }
    std::printf("%ls: %.2f ms per read, %zu names\n", argv[arg], Median(times), names);
  }
  return 0;
}
