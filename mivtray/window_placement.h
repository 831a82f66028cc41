#pragma once

#include <windows.h>

#include "mivtray/rules/window_state.h"

namespace mivora::mivtray {

// The main window's place and size in twips at the window's DPI, and the
// size of the screen it stands on.
class WindowPlacement final : public PlacedWindow {
 public:
  explicit WindowPlacement(HWND window) : window_(window) {}

  double ScreenWidth() override;
  double ScreenHeight() override;
  Place NormalPlace() override;
  void SetLeftTop(float left, float top) override;
  void SetSize(float width, float height) override;
  bool IsOnAMonitor(const Place& place) override;

 private:
  double ToTwips(int pixels) const;
  int ToPixels(double twips) const;

  HWND window_;
};

}  // namespace mivora::mivtray
