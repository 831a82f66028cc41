#pragma once

#include <string>
#include <vector>

namespace mivora {

// What a later start tells the user when the running mivtray did not answer:
// that it did not, and the paths it could not hand over, one a line (the
// first ten, and how many more).
std::wstring NotHandedOverText(const std::vector<std::wstring>& pieces);

}  // namespace mivora
