#pragma once

#include "common/event_queue.h"

namespace mivora {

// Dispatches every message waiting in this thread's queue.
class EventQueueWin32 final : public EventQueue {
 public:
  void DoEvents() override;
};

}  // namespace mivora
