#include "mivtray/rules/command_line.h"

namespace mivora {

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine, EventQueue& events) {
  std::vector<std::wstring> pieces;
  std::wstring piece;
  std::size_t at = 0;
  for (;;) {
    // A piece that begins with a double quote runs to the next one, blanks
    // and all, as a file manager hands over a path with blanks.
    if (at < commandLine.size() && commandLine[at] == L'"') {
      const std::size_t closing = commandLine.find(L'"', at + 1);
      const std::size_t end = closing == std::wstring::npos ? commandLine.size() : closing;
      piece = commandLine.substr(at + 1, end - at - 1);
      at = closing == std::wstring::npos ? end : end + 1;
    }
    const std::size_t blank = commandLine.find(L' ', at);
    if (blank == std::wstring::npos) {
      pieces.push_back(piece + commandLine.substr(at));
      return pieces;
    }
    pieces.push_back(piece + commandLine.substr(at, blank - at));
    piece.clear();
    at = blank + 1;
    events.DoEvents();
  }
}

}  // namespace mivora
