#pragma once

#include <string>

namespace mivora {

// The version window's first line: the title, two blanks, "ver", the major
// number and the minor number in two digits at least ("Mivora  ver1.04").
std::wstring VersionLine(const std::wstring& title, int major, int minor);

}  // namespace mivora
