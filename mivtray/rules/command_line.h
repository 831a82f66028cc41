#pragma once

#include <string>
#include <vector>

#include "common/event_queue.h"

namespace mivora {

// Cuts the command line at every blank: n blanks give n + 1 pieces, empty ones
// included. Nothing is quoted, unquoted or trimmed.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine, EventQueue& events);

}  // namespace mivora
