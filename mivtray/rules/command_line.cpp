#include "mivtray/rules/command_line.h"

namespace mivora {

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine, EventQueue& events) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  for (std::size_t blank; (blank = commandLine.find(L' ', start)) != std::wstring::npos;) {
    pieces.push_back(commandLine.substr(start, blank - start));
    start = blank + 1;
    events.DoEvents();
  }
  pieces.push_back(commandLine.substr(start));
  return pieces;
}

}  // namespace mivora
