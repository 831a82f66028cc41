#pragma once

namespace mivora {

// Long loops hand control to the event queue once per item, so that windows
// repaint and user input is handled meanwhile; handlers may run inside the call.
class EventQueue {
 public:
  virtual ~EventQueue() = default;
  virtual void DoEvents() = 0;
};

// For a loop where nothing may run meanwhile: inside another program's send,
// on a worker, before the window exists.
class NoYield final : public EventQueue {
 public:
  void DoEvents() override {}
};

}  // namespace mivora
