#pragma once

#include <string>
#include <vector>

namespace mivora::mivtray {

// The set of fonts kept for the next start, in the user's local application
// data: Mivora\last-fonts.txt.
class LastFontsFile {
 public:
  // The file's place; empty when the folder of local application data is unknown.
  static std::wstring Path();

  // The paths saved; none when there is no file. A file larger than any set
  // could be is read as far as that.
  static std::vector<std::wstring> Read();
  // Writes the set in place of the last one: the old file stays until the
  // new one is whole. False when it could not be written.
  static bool Write(const std::vector<std::wstring>& paths);
  static void Remove();
};

}  // namespace mivora::mivtray
