#pragma once

#include <cstdint>

#include "common/event_queue.h"

namespace mivora {

// Dispatches every message waiting in this thread's queue, for at most the
// given time: messages that keep coming (another program's flood) must not
// hold the loop that yields. False when the program is quitting: WM_QUIT
// stays for the message loop, which ends it.
bool DispatchWaitingMessages(std::uint64_t mostMilliseconds = UINT64_MAX);

// Dispatches every message waiting in this thread's queue, at most once per
// time slice: asking the queue costs a round trip to the window server under
// Wine (about 60 microseconds), and a loop over thousands of face names asks
// thousands of times.
class EventQueueWin32 final : public EventQueue {
 public:
  static constexpr std::uint64_t kSliceMilliseconds = 10;
  // The longest one yield dispatches.
  static constexpr std::uint64_t kMostMilliseconds = 50;

  void DoEvents() override;

 private:
  std::uint64_t lastLook_ = 0;
};

}  // namespace mivora
