#pragma once

// Where the main window stood and how large it was, and the sample texts,
// from one run to the next.
namespace mivora::mivtray {
class Form1;
}

namespace mivora::mivtray::位置保存 {

// False when the settings section belongs to another program: the program then ends.
bool LoadWindowState(Form1& form);
void SaveWindowState(Form1& form);

}  // namespace mivora::mivtray::位置保存
