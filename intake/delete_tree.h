#pragma once

#include <string>

#include "common/platform.h"

namespace mivora::AllDel {

// Deletes a folder with everything in it that the scanner finds; every failure
// is passed over in silence and leaves its entry where it is. Nothing outside
// the folder is ever touched: a link inside it goes as a link, and a link in
// the folder's own place goes by itself.
void DeleteTree(Platform& platform, const std::wstring& folder);

}  // namespace mivora::AllDel
