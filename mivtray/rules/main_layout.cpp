/*
 * The list is sized first, because fit may return less than the height asked for, and the buttons
 * are then placed by what it returned.
 */
#include "mivtray/rules/main_layout.h"

#include <cmath>

namespace mivora {

std::optional<MainLayout> LayOutMainWindow(bool normalState, int W, int H, int b,
                                           const ListHeightFit& fit) {
  if (!normalState) return std::nullopt;
  const float listHeight = static_cast<float>(H) - static_cast<float>(b);
  if (listHeight < 1.0f) return std::nullopt;
  const int L = fit(static_cast<int>(listHeight));
  // With H 400, b 40 and 352 from fit, 8 pixels are spare: 360 - 4 puts the buttons at 356.
  const float top = listHeight - (static_cast<float>(H) - static_cast<float>(L) - b) / 2.0f;
  const int buttonTop = static_cast<int>(std::lround(top));
  const int releaseWidth = static_cast<int>(std::lround(0.59f * static_cast<float>(W)));
  const int sampleWidth = static_cast<int>(std::lround(0.24f * static_cast<float>(W)));
  return MainLayout{
      {0, 0, W, L}, {0, buttonTop, releaseWidth, b}, {W - sampleWidth, buttonTop, sampleWidth, b}};
}

}  // namespace mivora
