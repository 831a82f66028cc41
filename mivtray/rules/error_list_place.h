#pragma once

namespace mivora {

struct ScreenRect {
  int left;
  int top;
  int right;
  int bottom;
};
struct ScreenPoint {
  int x;
  int y;
  bool operator==(const ScreenPoint&) const = default;
};

// Where the error list goes: directly below the main window, its left edge at
// the main window's. When that does not fit on the work area of the main
// window's monitor, it stays on that work area: above the main window when
// there is no room below, and moved in from the side it would leave.
ScreenPoint ErrorListPlace(const ScreenRect& main, int width, int height, const ScreenRect& work);

// Where the sample window opens: beside the main window, its top at the main
// window's, right of it where that fits on the work area, else left of it;
// where neither fits, on the work area's side with more room, as far from
// the main window as the work area lets it be.
ScreenPoint SamplePlace(const ScreenRect& main, int width, int height, const ScreenRect& work);

}  // namespace mivora
