#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "common/background_work.h"
#include "common/event_queue.h"

namespace mivora {

// Runs the started work when the test says, or when the program waits for it:
// on the caller's thread, after one round of events.
class BackgroundWorkMemory final : public BackgroundWork {
 public:
  explicit BackgroundWorkMemory(EventQueue& events) : events_(events) {}

  void Start(std::function<void()> work) override { pending_.push_back(std::move(work)); }
  bool Running() override { return !pending_.empty(); }
  void WaitUntilDone() override {
    events_.DoEvents();
    RunPending();
  }
  // As the worker thread would, now.
  void RunPending() {
    while (!pending_.empty()) {
      auto work = std::move(pending_.front());
      pending_.pop_front();
      work();
    }
  }

 private:
  EventQueue& events_;
  std::deque<std::function<void()>> pending_;
};

}  // namespace mivora
