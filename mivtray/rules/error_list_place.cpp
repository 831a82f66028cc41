#include "mivtray/rules/error_list_place.h"

#include <algorithm>

namespace mivora {

ScreenPoint ErrorListPlace(const ScreenRect& main, int width, int height, const ScreenRect& work) {
  ScreenPoint place{main.left, main.bottom};
  if (place.y + height > work.bottom) {
    // With a work area from 0 to 1040, main from 500 to 900 and height 300, 1200 passes 1040, so y
    // becomes 200.
    place.y = main.top - height >= work.top ? main.top - height : work.bottom - height;
  }
  place.y = std::max(place.y, work.top);
  place.x = std::max(std::min(place.x, work.right - width), work.left);
  return place;
}

ScreenPoint SamplePlace(const ScreenRect& main, int width, int height, const ScreenRect& work) {
  ScreenPoint place{main.right, main.top};
  if (place.x + width > work.right) {
    const bool leftHasRoom = main.left - width >= work.left;
    const bool leftHasMore = main.left - work.left > work.right - main.right;
    place.x = leftHasRoom || leftHasMore ? main.left - width : work.right - width;
  }
  place.x = std::max(std::min(place.x, work.right - width), work.left);
  place.y = std::max(std::min(place.y, work.bottom - height), work.top);
  return place;
}

}  // namespace mivora
