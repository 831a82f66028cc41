#pragma once

#include <string>

#include "common/platform.h"

namespace mivora {

// Starts the configuration program that lies beside this one, without waiting
// for it; a box tells the user when it cannot be started.
void StartConfigProgram(Platform& platform, const std::wstring& ownFolder);

}  // namespace mivora
