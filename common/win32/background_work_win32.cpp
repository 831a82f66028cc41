#include "common/win32/background_work_win32.h"

#include <windows.h>

#include "common/win32/event_queue_win32.h"

namespace mivora {

BackgroundWorkWin32::~BackgroundWorkWin32() {
  MIVORA_CHECK_THREAD(maker_);
  {
    std::lock_guard<std::mutex> held(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // What was started still runs to its end before the object goes.
  if (thread_.joinable()) thread_.join();
}

void BackgroundWorkWin32::Start(std::function<void()> work) {
  MIVORA_CHECK_THREAD(maker_);
  bool newThread = false;
  {
    std::lock_guard<std::mutex> held(lock_);
    queue_.push_back(std::move(work));
    ++unfinished_;
    newThread = !std::exchange(working_, true);
  }
  if (!newThread) {
    wake_.notify_all();
    return;
  }
  // The last thread has left its loop: it is ending, if it has not ended.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this] { Work(); });
}

bool BackgroundWorkWin32::HasThread() {
  std::lock_guard<std::mutex> held(lock_);
  return working_;
}

void BackgroundWorkWin32::Work() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> held(lock_);
      wake_.wait_for(held, kIdleEnd, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) {
        working_ = false;
        return;
      }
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
  MIVORA_CHECK_THREAD(maker_);
  while (Running()) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    if (!DispatchWaitingMessages()) return;  // the program is quitting
  }
}

}  // namespace mivora
