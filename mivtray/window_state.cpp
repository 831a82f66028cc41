#include "mivtray/window_state.h"

namespace mivora::mivtray::位置保存 {

// Until the window's place is remembered, every run opens at the design place.
bool LoadWindowState(Form1&) { return true; }
void SaveWindowState(Form1&) {}

}  // namespace mivora::mivtray::位置保存
