#pragma once

#include <functional>

namespace mivora {

// Work beside the user interface, on a thread of its own: it touches files
// only, never a window, the font table or a setting, and ends with the program.
class BackgroundWork {
 public:
  virtual ~BackgroundWork() = default;
  // Starts the work, after any started before it.
  virtual void Start(std::function<void()> work) = 0;
  // True while started work has not ended.
  virtual bool Running() = 0;
  // Waits until all started work has ended. This program's events are handled
  // meanwhile: any handler may run inside the call.
  virtual void WaitUntilDone() = 0;
};

}  // namespace mivora
