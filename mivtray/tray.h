#pragma once

// The icon in the task tray.
namespace mivora::mivtray {
class Form1;
}

namespace mivora::mivtray::taskトレイ系 {

void TrayAdd(Form1& form);
void TrayDelete(Form1& form);

}  // namespace mivora::mivtray::taskトレイ系
