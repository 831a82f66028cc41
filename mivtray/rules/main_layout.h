#pragma once

#include <functional>
#include <optional>

namespace mivora {

// Places and sizes in the main window's own units (pixels).
struct ControlPlace {
  int left;
  int top;
  int width;
  int height;
  bool operator==(const ControlPlace&) const = default;
};

struct MainLayout {
  ControlPlace list4;     // the face list, filling the window above the buttons
  ControlPlace command2;  // "解除", the left 59 %
  ControlPlace command1;  // "+", the right 24 %
  bool operator==(const MainLayout&) const = default;
};

// The height a list box takes when asked for one: a list that shows whole
// rows only makes itself lower.
using ListHeightFit = std::function<int(int asked)>;

// Lays the window out for its inner size W x H, with buttons b high, in the
// normal state only; nothing when the list would be less than 1 high. The
// buttons sit in the middle of the strip below the list.
std::optional<MainLayout> LayOutMainWindow(bool normalState, int W, int H, int b,
                                           const ListHeightFit& fit);

}  // namespace mivora
