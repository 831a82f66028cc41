#include "common/win32/background_work_win32.h"

#include <windows.h>

#include "common/win32/event_queue_win32.h"

namespace mivora {

BackgroundWorkWin32::~BackgroundWorkWin32() {
  {
    std::lock_guard<std::mutex> held(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWorkWin32::Start(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> held(lock_);
    queue_.push_back(std::move(work));
    ++unfinished_;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  wake_.notify_all();
}

void BackgroundWorkWin32::Work() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> held(lock_);
      wake_.wait(held, [this] { return stopping_ || !queue_.empty(); });
      // What was started still runs to its end before the object goes.
      if (queue_.empty()) return;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      work();
    } catch (...) {
      // Work that failed has ended all the same; the next one runs.
    }
    --unfinished_;
  }
}

void BackgroundWorkWin32::WaitUntilDone() {
  while (Running()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    if (!DispatchWaitingMessages()) return;  // the program is quitting
  }
}

}  // namespace mivora
