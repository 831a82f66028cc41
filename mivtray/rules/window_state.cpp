#include "mivtray/rules/window_state.h"

#include <cmath>
#include <limits>

#include "common/settings_keys.h"

namespace mivora {

namespace {

constexpr double kSmallest = std::numeric_limits<std::int16_t>::min();
constexpr double kLargest = std::numeric_limits<std::int16_t>::max();
// A place of 98 % or more, or one on no monitor, comes back here.
constexpr std::int16_t kFallbackPercent = 10;

std::int16_t Clamped(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int16_t>(std::fmin(std::fmax(value, kSmallest), kLargest));
}

// The window state names the shared section itself rather than borrowing the
// main window's settings object: it needs nothing of the window but the store,
// and its keys have always been read and written this way.
class Section {
 public:
  explicit Section(SettingsStore& store) : store_(store) {}
  std::wstring Read(const settings::Key& key) {
    return store_.Read(app_, section_, std::wstring(key.name))
        .value_or(std::wstring(key.defaultText));
  }
  void Write(const settings::Key& key, const std::wstring& text) {
    store_.Write(app_, section_, std::wstring(key.name), text);
  }

 private:
  SettingsStore& store_;
  const std::wstring app_{settings::kApplication};
  const std::wstring section_{settings::kSection};
};

// Only 0 to 9: a full-width or other digit of Unicode ends the number.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::int16_t ReadNumber(const std::wstring& text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == L' ') ++at;
  const bool negative = at < text.size() && text[at] == L'-';
  if (negative) ++at;
  double value = 0;
  bool digits = false;
  for (; at < text.size() && IsDigit(text[at]); ++at, digits = true) {
    value = value * 10 + (text[at] - L'0');
  }
  if (at < text.size() && text[at] == L'.') {
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at, digits = true, scale /= 10) {
      value += (text[at] - L'0') * scale;
    }
  }
  if (!digits) return 0;
  // Halves go to the even neighbour: 9.5 gives 10, and 10.5 gives 10 as well.
  return Clamped(std::nearbyint(negative ? -value : value));
}

std::int16_t PercentOf(double part, double whole) {
  if (whole <= 0) return 0;
  return Clamped(std::trunc(100.0 * (part / whole)));
}

namespace 位置保存 {

bool LoadWindowState(SettingsStore& store, MessageBoxes& messages, PlacedWindow& window,
                     SampleCombo& combo) {
  Section section(store);
  const std::wstring marker = section.Read(settings::kNinsiki);
  // A section that holds no data yet passes, whatever its marker.
  if (!section.Read(settings::kLeftPerProbe).empty() && marker != settings::kMarkerText) {
    messages.Show(L"他のアプリケーションで同じ名前同じデータ構造を使っています", box::kOkStop,
                  std::nullopt);
    return false;
  }
  section.Write(settings::kNinsiki, std::wstring(settings::kMarkerText));

  std::int16_t leftPercent = ReadNumber(section.Read(settings::kLeftPer));
  std::int16_t topPercent = ReadNumber(section.Read(settings::kTopPer));
  const std::wstring sampleCap = section.Read(settings::kSampleCap);
  const double width = ReadNumber(section.Read(settings::kForm1Width));
  const double height = ReadNumber(section.Read(settings::kForm1Height));
  const double screenWidth = window.ScreenWidth();
  const double screenHeight = window.ScreenHeight();
  const auto place = [&] {
    return PlacedWindow::Place{leftPercent * screenWidth * 0.01, topPercent * screenHeight * 0.01,
                               width, height};
  };
  // Saved for another screen, the place may show nothing of the window.
  if (!window.IsOnAMonitor(place())) leftPercent = topPercent = kFallbackPercent;
  window.SetLeftTop(static_cast<float>(place().left), static_cast<float>(place().top));
  window.SetSize(static_cast<float>(width), static_cast<float>(height));

  for (const settings::Key& row : settings::kSampleCombo) combo.AddItem(section.Read(row));
  combo.SetText(sampleCap);
  return true;
}

void SaveWindowState(SettingsStore& store, PlacedWindow& window, SampleCombo& combo) {
  Section section(store);
  // The place it comes back to: a tray program is mostly closed while hidden.
  const PlacedWindow::Place place = window.NormalPlace();
  std::int16_t leftPercent = PercentOf(place.left, window.ScreenWidth());
  std::int16_t topPercent = PercentOf(place.top, window.ScreenHeight());
  if (leftPercent > 97 || topPercent > 97) leftPercent = topPercent = kFallbackPercent;
  section.Write(settings::kLeftPer, std::to_wstring(leftPercent));
  section.Write(settings::kTopPer, std::to_wstring(topPercent));
  section.Write(settings::kForm1Width, std::to_wstring(std::lround(place.width)));
  section.Write(settings::kForm1Height, std::to_wstring(std::lround(place.height)));
  section.Write(settings::kSampleCap, combo.Text());
  for (std::size_t row = 0; row < settings::kSampleCombo.size(); ++row) {
    section.Write(settings::kSampleCombo[row], combo.List(static_cast<int>(row)));
  }
}

}  // namespace 位置保存
}  // namespace mivora
