#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "common/thread_checker.h"

namespace mivora {

// One worker thread, which takes the work in the order it was started. It
// ends once it has been idle a moment (a thread of Wine holds about a
// megabyte), and a later start makes a new one. The object's end waits for
// what was started. Every call is made from the thread that made the object.
class WorkerThread {
 public:
  // How long the thread waits for work before it ends; a thread made by
  // StartIdle is there for work started within this time.
  static constexpr std::chrono::milliseconds kIdleEnd{1000};

  explicit WorkerThread(std::chrono::milliseconds idleEnd = kIdleEnd) : idleEnd_(idleEnd) {}
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  ~WorkerThread();

  // Work that fails has ended all the same: the next runs.
  void Start(std::function<void()> work);
  // Makes the thread now, with nothing to do: work started within the idle
  // time does not wait for a thread to start.
  void StartIdle();
  // True while started work has not ended.
  bool Running() const { return unfinished_ != 0; }
  // Whether the worker thread exists now.
  bool HasThread();

 private:
  void Work();

  const std::chrono::milliseconds idleEnd_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  std::atomic<int> unfinished_{0};
  bool working_ = false;   // the thread is in its loop
  bool stopping_ = false;  // the object goes: the thread ends once the work is done
  std::thread thread_;
  [[no_unique_address]] ThreadChecker maker_;
};

}  // namespace mivora
