#pragma once

#include <string>

#include "common/platform.h"

namespace mivora::AllDel {

// Deletes a folder with everything in it that the scanner would find; every
// failure is passed over in silence and leaves its entry where it is. Nothing
// outside the folder is ever touched, whatever another account does
// meanwhile: a link inside it goes as a link, a link in the folder's own place
// goes by itself, and a folder that another account made is left as it is.
// Yields once per entry; on a worker thread, to an event queue that does nothing.
void DeleteTree(FileSystem& files, EventQueue& events, const std::wstring& folder);
inline void DeleteTree(Platform& platform, const std::wstring& folder) {
  DeleteTree(platform.files, platform.events, folder);
}

}  // namespace mivora::AllDel
