#pragma once

#include <string>

#include "common/platform.h"
#include "common/truth.h"
#include "fonts/registration.h"

namespace mivora {

// Hands one dropped or named path on to where its kind belongs, and keeps the
// result of the registration it led to in lastResult.
void DispatchPath(Platform& platform, RegistrationWindow& window, const std::wstring& path,
                  Truth& lastResult);

}  // namespace mivora
