/*
 * Converts between the pixels Win32 works in and the twips callers use, at 1440 twips to the inch.
 * Every conversion reads the window's DPI afresh, so the same twips give other pixels once that
 * DPI changes.
 */
#include "mivtray/window_placement.h"

#include <cmath>

namespace mivora::mivtray {

double WindowPlacement::ToTwips(int pixels) const {
  return pixels * 1440.0 / ::GetDpiForWindow(window_);
}

// Rounds to the nearest pixel: at 96 DPI, 100 pixels become 1500 twips and come back as 100.
int WindowPlacement::ToPixels(double twips) const {
  return static_cast<int>(std::lround(twips * ::GetDpiForWindow(window_) / 1440.0));
}

// SM_CXSCREEN measures the primary monitor, whichever one the window is on.
double WindowPlacement::ScreenWidth() { return ToTwips(::GetSystemMetrics(SM_CXSCREEN)); }

double WindowPlacement::ScreenHeight() { return ToTwips(::GetSystemMetrics(SM_CYSCREEN)); }

PlacedWindow::Place WindowPlacement::NormalPlace() {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement fails unless length is set first.
  placement.length = sizeof placement;
  ::GetWindowPlacement(window_, &placement);
  // The restored rectangle, even while the window is minimized or maximized.
  RECT normal = placement.rcNormalPosition;
  // Given in workspace coordinates, which leave out task bars at the top or left.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // A 40-pixel task bar at the top moves the rectangle down by 40.
  if (::GetMonitorInfoW(::MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST), &monitor)) {
    ::OffsetRect(&normal, monitor.rcWork.left - monitor.rcMonitor.left,
                 monitor.rcWork.top - monitor.rcMonitor.top);
  }
  return {ToTwips(normal.left), ToTwips(normal.top), ToTwips(normal.right - normal.left),
          ToTwips(normal.bottom - normal.top)};
}

void WindowPlacement::SetLeftTop(float left, float top) {
  ::SetWindowPos(window_, nullptr, ToPixels(left), ToPixels(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPlacement::SetSize(float width, float height) {
  // The system keeps a sizable window at its smallest size or larger.
  ::SetWindowPos(window_, nullptr, 0, 0, ToPixels(width), ToPixels(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WindowPlacement::IsOnAMonitor(const Place& place) {
  // fmax turns a zero, negative or NaN size into 1 twip.
  const RECT pixels{ToPixels(place.left), ToPixels(place.top),
                    ToPixels(place.left + std::fmax(place.width, 1.0)),
                    ToPixels(place.top + std::fmax(place.height, 1.0))};
  // Partial overlap with a monitor is enough.
  return ::MonitorFromRect(&pixels, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace mivora::mivtray
