#pragma once

#include "common/win32/controls.h"
#include "common/win32/window.h"

namespace mivora::mivconf {

// The help window: one text box with the built-in help, filling the window.
// Edits are lost when it closes.
class Form2 final : public win32::Window {
 public:
  enum ControlId { kText1 = 101 };

  Form2();
  // Creates the window hidden, holding the built-in text.
  bool Create();
  void Form_Resize();

  HWND Control(ControlId id) const { return controls_[id]; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;

  win32::ControlSet controls_;
};

}  // namespace mivora::mivconf
