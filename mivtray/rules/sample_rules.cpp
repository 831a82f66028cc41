/*
 * Holds the sample window's calculations and texts: label and font sizes, captions for one face or
 * for several compared, the choice of style to draw, and the list of remembered texts. The
 * functions keep no state; RememberSampleText changes only the rows passed to it.
 */
#include "mivtray/rules/sample_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mivora {

namespace {

constexpr int kLabelTop = 18;  // pixels: the label stands below the sample text's field
constexpr int kMostTexts = 7;

}  // namespace

// An inner height of 118 with factor 5 gives a label of 100 pixels and 50 points. A window lower
// than the field still gets a label of 1 pixel.
SampleSize SampleSizeRule(int innerHeight, int factor) {
  const float h = static_cast<float>(innerHeight) - static_cast<float>(kLabelTop);
  const int height = h >= 1.0f ? static_cast<int>(std::lround(h)) : 1;
  return {height, static_cast<float>(factor) * static_cast<float>(height) * 0.1f};
}

std::wstring UpdateSampleCaption(const std::wstring& face, int factor, int labelHeight,
                                 const std::wstring& fileName) {
  // Whole-number division: factor 3 and height 45 show 13, while SampleSizeRule gives 13.5 points.
  const int shown = factor * labelHeight / 10;
  return face + L" (size " + L" " + std::to_wstring(shown) + L"   " + fileName + L")";
}

int ComparedLineHeight(int factor) { return 12 + 4 * factor; }

std::wstring CompareCaption(int shown, int leftOut, int lineHeight) {
  std::wstring caption = L"比較 - " + std::to_wstring(shown) + L" 書体";
  if (leftOut > 0) caption += L"（ほか " + std::to_wstring(leftOut) + L" 書体は表示していません）";
  // At 96 DPI a pixel is three quarters of a point, so factor 5, a line of 32 pixels, shows as 24.
  return caption + L" (size  " + std::to_wstring(lineHeight * 3 / 4) + L")";
}

void RememberSampleText(TextRows& rows, const std::wstring& text) {
  if (text.empty()) return;
  for (int row = 0; row < rows.Count(); ++row) {
    // A text already in the list keeps its place; it does not move to the front.
    if (rows.Row(row) == text) return;
  }
  rows.InsertFirst(text);
  if (rows.Count() == kMostTexts + 1) rows.Remove(kMostTexts);
}

std::optional<FaceStyle> StyleToDraw(const ListedFace& row,
                                     const std::vector<FaceStyle>& faceStyles,
                                     const std::vector<FaceStyle>& otherRows) {
  if (row.style) return row.style;
  std::optional<FaceStyle> nearest;
  const auto distance = [](const FaceStyle& style) {
    // Pairs compare italic first, so an upright 900 beats an italic 400; weight decides only among
    // equals.
    return std::pair(style.italic, std::abs(style.weight - 400));
  };
  for (const FaceStyle& style : faceStyles) {
    if (std::find(otherRows.begin(), otherRows.end(), style) != otherRows.end()) continue;
    // The strict comparison keeps the earlier style on a tie, such as 300 and 500.
    if (!nearest || distance(style) < distance(*nearest)) nearest = style;
  }
  return nearest;
}

std::wstring ShortenedInTheMiddle(const std::wstring& text, std::size_t keep) {
  if (text.size() <= keep) return text;
  // The start gets the odd character: keep 5 leaves three in front and two behind. The ellipsis
  // comes on top, so the result is keep + 1 long.
  const std::size_t end = keep / 2;
  return text.substr(0, keep - end) + L"…" + text.substr(text.size() - end);
}

}  // namespace mivora
