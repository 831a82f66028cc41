#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mivora {

// The set of fonts kept for the next start, as a start hands it to the
// intake to load once the main window shows.
struct KeptSetLoad {
  struct Line {
    std::wstring path;
    bool loadable = false;  // a full path of a drive or share: anything else is only reported
  };
  std::vector<Line> lines;
  std::uint64_t linesLeft = 0;  // beyond those a start loads: they stay in the set
  std::wstring setFile;         // where the set is kept, for the reports of the set itself
  bool lastEndFailed = false;   // the last end could not write the set
};

// What the row of a kept file that could not be loaded says after its name.
inline constexpr wchar_t kKeptNote[] = L"次回も読み込みます";

}  // namespace mivora
