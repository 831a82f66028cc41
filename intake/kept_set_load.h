#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mivora {

// One line of the set kept for the next start as a start read it: its
// bytes, kept to be written back as they were, and the path they name.
struct KeptLine {
  std::string text;
  std::wstring path;
  bool loadable = false;  // a full path of a drive or share: anything else is only reported
  bool operator==(const KeptLine&) const = default;
};
using KeptLines = std::shared_ptr<const std::vector<KeptLine>>;

// The set of fonts kept for the next start, as a start hands it to the
// intake to load once the main window shows.
struct KeptSetLoad {
  KeptLines lines = std::make_shared<const std::vector<KeptLine>>();
  std::uint64_t linesLeft = 0;  // beyond those a start loads: they stay in the set
  std::wstring setFile;         // where the set is kept, for the reports of the set itself
  bool lastEndFailed = false;   // the last end could not write the set
};

// What the row of a kept file that could not be loaded says after its name.
inline constexpr wchar_t kKeptNote[] = L"次回も読み込みます";

}  // namespace mivora
