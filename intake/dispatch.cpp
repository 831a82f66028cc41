#include "intake/dispatch.h"

namespace mivora {

// Folders and archives are not told apart yet: every path is registered as a font file.
void DispatchPath(Platform& platform, RegistrationWindow& window, const std::wstring& path,
                  Truth& lastResult) {
  lastResult = NewFontsPicup(platform, window, path);
}

}  // namespace mivora
