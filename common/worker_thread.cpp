#include "common/worker_thread.h"

#include <utility>

namespace mivora {

WorkerThread::~WorkerThread() {
  MIVORA_CHECK_THREAD(maker_);
  {
    std::lock_guard<std::mutex> held(lock_);
    stopping_ = true;
  }
  wake_.notify_all();
  // What was started still runs to its end before the object goes.
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Start(std::function<void()> work) {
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

void WorkerThread::StartIdle() {
  Start([] {});
}

bool WorkerThread::HasThread() {
  MIVORA_CHECK_THREAD(maker_);
  std::lock_guard<std::mutex> held(lock_);
  return working_;
}

void WorkerThread::Work() {
  for (;;) {
    std::function<void()> work;
    {
      std::unique_lock<std::mutex> held(lock_);
      wake_.wait_for(held, idleEnd_, [this] { return stopping_ || !queue_.empty(); });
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

}  // namespace mivora
