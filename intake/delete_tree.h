#pragma once

#include <string>

#include "common/platform.h"

namespace mivora::AllDel {

// Deletes a folder with everything in it; failures are passed over in silence.
void DeleteTree(Platform& platform, const std::wstring& folder);

}  // namespace mivora::AllDel
