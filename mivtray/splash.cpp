#include "mivtray/splash.h"

namespace mivora::mivtray {

// There is no version window yet: loading shows no progress.
void ShowSplashProgress(Form1&, const std::wstring&) {}
void HideSplashProgress(Form1&) {}

}  // namespace mivora::mivtray
