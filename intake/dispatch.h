#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/platform.h"
#include "common/running_flag.h"
#include "common/truth.h"
#include "intake/intake_window.h"

namespace mivora {

enum class EntryMode {
  kDrop,     // files dropped onto the face list
  kStartup,  // the command line, while the main window loads
};

// Hands one path of a run on by its kind: a folder is scanned and its font
// files and archives handled, an archive extracted, anything else registered.
// lastResult takes the result of every registration or extraction made.
void DispatchPath(Platform& platform, IntakeWindow& window, const std::wstring& path,
                  EntryMode mode, Truth& lastResult);

// The two entry points. A drop that arrives while a run is in progress (inside
// one of its yields) waits until that run has ended and then runs in turn, in
// the order the drops came: a run is never disturbed by another.
class Intake {
 public:
  // The files of a drop that offered a file list, in the drop's order.
  void List4_OLEDragDrop(Platform& platform, IntakeWindow& window, std::vector<std::wstring> files);
  // The command-line pieces; nothing is loaded when the last piece is empty.
  void StartupEntry(Platform& platform, IntakeWindow& window,
                    const std::vector<std::wstring>& pieces);

 private:
  void RunDrop(Platform& platform, IntakeWindow& window, const std::vector<std::wstring>& files);
  void RunQueuedDrops(Platform& platform, IntakeWindow& window);

  RunningFlag running_;
  std::deque<std::vector<std::wstring>> queued_;
};

}  // namespace mivora
