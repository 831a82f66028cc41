#pragma once

#include <string>

namespace mivora {

// The help window's text: lines joined with CR LF, beginning with an empty line.
const std::wstring& HelpText();

}  // namespace mivora
