#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mivtray/rules/last_fonts.h"

namespace mivora::mivtray {

// The set of fonts kept for the next start, in the user's local application
// data: Mivora\last-fonts.txt.
class LastFontsFile {
 public:
  // What a start reads of the file: its first lines, as many as a start
  // loads, and where the rest begins, which stays in the file as it is.
  struct Contents {
    std::vector<KeptLine> lines;
    std::uint64_t restAt = 0;     // bytes
    std::uint64_t restLines = 0;  // lines of the rest, counted
  };
  static constexpr std::size_t kMostLines = 100000;
  static constexpr std::uint32_t kMostBytes = 16 * 1024 * 1024;

  // The file's place; empty when the folder of local application data is unknown.
  static std::wstring Path();

  // The set as the last end left it, its first mostLines lines loaded;
  // none when there is no file.
  static std::optional<Contents> Read(std::size_t mostLines = kMostLines);
  // Writes the text, and after it the old file's rest from restAt on, in
  // place of the old file, which stays until the new one is whole (another
  // program may hold a file of the old name open). False when it could not
  // be written: the old file is then as it was.
  static bool Write(const std::string& text, std::uint64_t restAt = 0);
  static void Remove();
};

}  // namespace mivora::mivtray
