#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "common/background_work.h"
#include "common/thread_checker.h"

namespace mivora {

// One worker thread, which takes the work in the order it was started. It
// ends once it has been idle a moment (a thread of Wine holds about a
// megabyte), and a later start makes a new one. The object's end waits for
// what was started.
class BackgroundWorkWin32 final : public BackgroundWork {
 public:
  // How long the thread waits for work before it ends; a thread made by
  // StartIdle is there for work started within this time.
  static constexpr std::chrono::milliseconds kIdleEnd{1000};

  BackgroundWorkWin32() = default;
  BackgroundWorkWin32(const BackgroundWorkWin32&) = delete;
  BackgroundWorkWin32& operator=(const BackgroundWorkWin32&) = delete;
  ~BackgroundWorkWin32() override;

  // Started from the thread that made the object only, as every call but
  // the worker's own work.
  void Start(std::function<void()> work) override;
  // Makes the thread now, with nothing to do: work started within kIdleEnd
  // does not wait for a thread to start.
  void StartIdle() {
    Start([] {});
  }
  bool Running() override { return unfinished_ != 0; }
  void WaitUntilDone() override;
  // Whether the worker thread exists now.
  bool HasThread();

 private:
  void Work();

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::atomic<int> unfinished_{0};
  bool working_ = false;   // the thread is in its loop
  bool stopping_ = false;  // the object goes: the thread ends once the work is done
  std::thread thread_;
  ThreadChecker maker_;
};

}  // namespace mivora
