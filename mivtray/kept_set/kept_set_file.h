#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mivtray/kept_set/kept_set.h"

namespace mivora::mivtray {

// The set of fonts kept for the next start, in the user's local application
// data: Mivora\last-fonts.txt.
class KeptSetFile {
 public:
  // What a start reads of the file: its first lines, as many as a start
  // loads, and where the rest begins, which stays in the file as it is.
  // Which file was read, and as it was then: another that took its place
  // since, or a change in place, has another stamp.
  struct Stamp {
    std::uint64_t volume = 0, index = 0, size = 0, written = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Contents {
    std::vector<KeptLine> lines;
    std::uint64_t restAt = 0;     // bytes
    std::uint64_t restLines = 0;  // lines of the rest, counted
    Stamp stamp;
  };
  // What of the file read at the start goes after the text an end writes.
  struct Rest {
    std::uint64_t at = 0;  // where the lines a start did not load begin
    Stamp stamp;
  };
  static constexpr std::size_t kMostLines = 100000;
  static constexpr std::uint32_t kMostBytes = 16 * 1024 * 1024;

  // The file's place; empty when the folder of local application data is unknown.
  static std::wstring Path();

  // The set as the last end left it, its first mostLines lines loaded;
  // none when there is no file.
  static std::optional<Contents> Read(std::size_t mostLines = kMostLines);
  // Writes the text in place of the file there, which stays until the new
  // one is whole (another program may hold a file of the old name open).
  // After the text: when the file there is the one read (rest's stamp), its
  // bytes from rest's place on; when another file took its place or it
  // changed since, every whole line of it that the text does not name; when
  // it is gone, nothing. False when it could not be written: the file there
  // is then as it was.
  static bool Write(const std::string& text, const std::optional<Rest>& rest = std::nullopt);
  static void Remove();
  // Removes what an end that was stopped while it wrote left beside the set.
  static void RemoveUnfinishedWrites();
};

}  // namespace mivora::mivtray
