#include "mivtray/tray.h"

namespace mivora::mivtray::taskトレイ系 {

// The program shows no tray icon yet.
void TrayAdd(Form1&) {}
void TrayDelete(Form1&) {}

}  // namespace mivora::mivtray::taskトレイ系
