#pragma once

#include <chrono>
#include <functional>

#include "common/background_work.h"
#include "common/worker_thread.h"

namespace mivora {

// Work on a worker thread of its own (WorkerThread); a wait for it keeps
// handling this program's messages.
class BackgroundWorkWin32 final : public BackgroundWork {
 public:
  static constexpr std::chrono::milliseconds kIdleEnd = WorkerThread::kIdleEnd;

  void Start(std::function<void()> work) override { worker_.Start(std::move(work)); }
  // Makes the thread now, with nothing to do (WorkerThread::StartIdle).
  void StartIdle() { worker_.StartIdle(); }
  bool Running() override { return worker_.Running(); }
  void WaitUntilDone() override;
  bool HasThread() { return worker_.HasThread(); }

 private:
  WorkerThread worker_;
};

}  // namespace mivora
