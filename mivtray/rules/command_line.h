#pragma once

#include <string>
#include <vector>

#include "common/event_queue.h"

namespace mivora {

// Cuts the command line at every blank: n blanks give n + 1 pieces, empty ones
// included, nothing trimmed. A piece that begins with a double quote runs to
// the next one and is one piece without the two quotes, blanks and all (with
// no closing quote, to the end of the line); a quote anywhere else stays part
// of its piece.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine, EventQueue& events);

}  // namespace mivora
