#pragma once

#include <cstdint>
#include <string>

#include "common/message_boxes.h"
#include "common/settings_store.h"

namespace mivora {

// A number as the window-state keys hold it: the decimal number the text
// begins with (leading blanks skipped, an optional minus sign, digits, an
// optional fraction), 0 when it begins with none, rounded to the nearest whole
// number with halves to the even one, and kept within 16 bits.
std::int16_t ReadNumber(const std::wstring& text);

// A whole percentage of a screen size, truncated toward zero, within 16 bits.
std::int16_t PercentOf(double part, double whole);

// The main window as its remembered state sees it; places and sizes in twips.
class PlacedWindow {
 public:
  struct Place {
    double left;
    double top;
    double width;
    double height;
  };
  virtual double ScreenWidth() = 0;
  virtual double ScreenHeight() = 0;
  // Where the window stands when shown normally, also while it is minimized
  // or hidden in the tray.
  virtual Place NormalPlace() = 0;
  virtual void SetLeftTop(float left, float top) = 0;
  // Sets the outer size, which lays the window out; the window keeps to its
  // smallest size.
  virtual void SetSize(float width, float height) = 0;
  // Whether any part of a window at that place would be on a monitor.
  virtual bool IsOnAMonitor(const Place& place) = 0;

 protected:
  ~PlacedWindow() = default;
};

// The sample window's combo box: its text and the rows of its list. The first
// use creates the sample window, hidden.
class SampleCombo {
 public:
  virtual void AddItem(const std::wstring& text) = 0;
  virtual int ListCount() = 0;
  virtual std::wstring List(int row) = 0;
  virtual std::wstring Text() = 0;
  virtual void SetText(const std::wstring& text) = 0;

 protected:
  ~SampleCombo() = default;
};

namespace 位置保存 {

// Checks that the settings section belongs to this system, then puts the main
// window where it stood and fills the sample texts. False, after telling the
// user, when another program's data holds the section: the program then ends
// at once and nothing is written.
bool LoadWindowState(SettingsStore& store, MessageBoxes& messages, PlacedWindow& window,
                     SampleCombo& combo);

// Keeps the window's place and size and the sample texts for the next start.
void SaveWindowState(SettingsStore& store, PlacedWindow& window, SampleCombo& combo);

}  // namespace 位置保存
}  // namespace mivora
