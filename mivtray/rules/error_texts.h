#pragma once

#include <string>

#include "common/error_type.h"

namespace mivora {

// The short reason on the error list's button; "？？" for a code without one.
std::wstring ErrorButtonCaption(ERType type);

// The explanation shown when the button is pressed; "謎‥" for a code without one.
std::wstring ErrorMessageText(ERType type);

// Whether the code has its own texts (the box then carries the file name as its title).
bool IsKnownErrorType(ERType type);

}  // namespace mivora
