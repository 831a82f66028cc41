#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/font_table.h"
#include "common/win32/controls.h"
#include "common/win32/window.h"
#include "fonts/face_list.h"
#include "mivtray/face_list/face_row_painter.h"
#include "mivtray/rules/sample_rules.h"
#include "mivtray/rules/window_state.h"

namespace mivora::mivtray {

// The sample window: a remembered or typed sample text in the face of the
// face list's current row, at a size that follows the window's height and a
// size factor. It follows the current row also while hidden. The user cannot
// close it; the first use of any of its members creates it, hidden.
class Form3 final : public win32::Window, public SampleCombo {
 public:
  enum ControlId { kCombo1 = 101, kHScroll1, kLabel1, kCompared };

  // faces is the main window's face list, whose current row the window shows;
  // fonts tells the styles of its faces.
  Form3(FaceList& faces, FontTable& fonts);
  // What a close request (Alt+F4, or another program's) does instead of
  // closing: the window and its remembered texts live until the program ends.
  void OnCloseRequest(std::function<void()> hide) { hide_ = std::move(hide); }
  // The main window: the sample window is its own, in front of it while both
  // show, and opens beside it. Set before the first use.
  void SetOwner(HWND main) { owner_ = main; }

  // The sample combo box, for the remembered state.
  void AddItem(const std::wstring& text) override;
  int ListCount() override;
  std::wstring List(int row) override;
  std::wstring Text() override;
  void SetText(const std::wstring& text) override;

  bool IsShown() const { return IsLoaded() && ::IsWindowVisible(hwnd()); }
  // The main window's sample toggle shows it with the face of the current row,
  // captioned with that face alone until the next caption update.
  void ShowSample();
  void Hide();
  // The main window's current row or its choice changed: with one row
  // chosen the window shows the current row's face; with several it compares
  // the chosen rows' faces, a line each (at most kMostCompared).
  void FollowCurrentRow();
  bool Compares() const { return comparing_; }
  void UpdateSampleCaption();

  void Combo1_Change();
  void Combo1_Click();
  void Combo1_LostFocus();
  void Label1_Click();
  void HScroll1_Change();

  HWND Control(ControlId id) { return Load() ? controls_[id] : nullptr; }
  int SizeFactor() const { return factor_; }
  float LabelPoints() const { return points_; }

 private:
  class ComboRows;

  bool Load();
  void Form_Load();
  void Form_Resize();
  // The label's font: the face at the label's size, in the style its row
  // draws (StyleToDraw), else neither bold nor italic.
  void ApplyLabelFont();
  ListedFace CurrentFace();
  // Whether the text fits the caption bar at the window's width.
  bool CaptionFits(const std::wstring& caption);
  // The current row's face, and the style its sample draws in.
  void TakeCurrentFace();
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged(UINT dpi) override;
  void OnScroll(WPARAM wParam);
  void PlaceBesideOwner();
  // The chosen rows' faces, in the comparison's list, or the single sample.
  void TakeChosenFaces();
  void LayOutComparison();
  // The font size of the window's own text, for the comparison's names.
  int ComparedLineHeight() const;

  FaceList& faces_;
  FontTable& fonts_;
  win32::ControlSet controls_;
  int factor_ = 6;
  float points_ = 26.25f;  // as designed, until the first size rule
  int labelHeight_ = 0;    // pixels at 96 DPI, as the size rule counts them
  ListedFace face_;
  std::optional<FaceStyle> drawn_;  // the style face_ is drawn in, if not the regular
  bool shownBefore_ = false;
  std::function<void()> hide_;
  HWND owner_ = nullptr;
  bool comparing_ = false;
  std::vector<ListedFace> compared_;  // by line of the comparison
  int leftOut_ = 0;                   // chosen rows past kMostCompared
  FaceRowPainter comparedFaces_;
  win32::UniqueHfont labelFont_;  // its face follows the current row
  HWND labelTip_ = nullptr;       // owned by the window
};

}  // namespace mivora::mivtray
