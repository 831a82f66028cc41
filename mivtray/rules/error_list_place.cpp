/*
 * Computes the window's top left corner from rectangles alone, settling y first and then x.
 */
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

}  // namespace mivora
