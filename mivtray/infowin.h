#pragma once

#include "common/text_sink.h"
#include "common/win32/controls.h"
#include "common/win32/window.h"
#include "intake/intake_window.h"

namespace mivora::mivtray {

// The scan window: which folder the scanner is in, for one folder scan.
class Infowin final : public win32::Window, public ScanWindow {
 public:
  enum ControlId { kLabel1 = 101 };

  Infowin();

  // A new window for each scan, captioned "スキャン中".
  TextSink& Show() override;
  void Unload() override { Window::Unload(); }

  HWND Control(ControlId id) const { return controls_[id]; }

 private:
  // Writes to the label while the window exists: the user may close it mid-scan.
  class Label final : public TextSink {
   public:
    explicit Label(Infowin& window) : window_(window) {}
    void SetText(const std::wstring& text) override;

   private:
    Infowin& window_;
  };

  bool Create();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;

  win32::ControlSet controls_;
  HWND label1Tip_ = nullptr;  // owned by the window
  Label label1_{*this};
};

}  // namespace mivora::mivtray
