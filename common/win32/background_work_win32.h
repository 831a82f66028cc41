#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "common/background_work.h"

namespace mivora {

// One worker thread, which takes the work in the order it was started. The
// program's end ends it wherever it is; the object's end waits for it.
class BackgroundWorkWin32 final : public BackgroundWork {
 public:
  BackgroundWorkWin32() = default;
  BackgroundWorkWin32(const BackgroundWorkWin32&) = delete;
  BackgroundWorkWin32& operator=(const BackgroundWorkWin32&) = delete;
  ~BackgroundWorkWin32() override;

  void Start(std::function<void()> work) override;
  bool Running() override { return unfinished_ != 0; }
  void WaitUntilDone() override;

 private:
  void Work();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::atomic<int> unfinished_{0};
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mivora
