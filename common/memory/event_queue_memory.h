#pragma once

#include <functional>
#include <map>

#include "common/event_queue.h"

namespace mivora {

// Counts the calls and runs the handler planned for a call, as a real event
// that arrives at that moment would.
class EventQueueMemory final : public EventQueue {
 public:
  void DoEvents() override {
    ++calls_;
    if (everyCall_) everyCall_();
    auto planned = planned_.find(calls_);
    if (planned != planned_.end()) planned->second();
  }

  // Runs the handler inside the call with this number, counted from 1.
  void At(int call, std::function<void()> handler) { planned_[call] = std::move(handler); }
  // Runs the handler inside every call, before one planned for that call.
  void EveryCall(std::function<void()> handler) { everyCall_ = std::move(handler); }
  int Calls() const { return calls_; }

 private:
  int calls_ = 0;
  std::map<int, std::function<void()>> planned_;
  std::function<void()> everyCall_;
};

}  // namespace mivora
