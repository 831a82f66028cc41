#pragma once

#include <string>

#include "common/win32/controls.h"
#include "common/win32/window.h"
#include "intake/intake_window.h"

namespace mivora::mivtray {

// The version window: title and version, the legal-rights text and a thank-you
// line under the program's icon. While the command line loads it shows
// progress on its bottom line. A click anywhere on it closes it.
class FrmSplash final : public win32::Window, public SplashProgress {
 public:
  enum ControlId { kFrame1 = 101, kImage1, kLabel1, kLabel2, kLabel4, kLabel3 };

  // iconId is the main window's icon, shown above the text.
  explicit FrmSplash(int iconId);

  // Each creates the window first when it is not loaded.
  void SetLabel4(const std::wstring& text) override;
  void Show() override;
  void Hide() override;

  HWND Control(ControlId id) const { return controls_[id]; }

 private:
  bool Load();
  void Form_Load();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;
  void ApplyIcon(UINT dpi);

  int iconId_;
  win32::UniqueHicon icon_;
  win32::ControlSet controls_;
  HWND label4Tip_ = nullptr;  // owned by the window
};

}  // namespace mivora::mivtray
