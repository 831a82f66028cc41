/*
 * Shows a sample text in the face of the current list row, or one line per face in an owner-drawn
 * list when two or more rows are chosen. The window is made by Load on first need, so the text,
 * list and showing methods call it before touching a control. FollowCurrentRow reads the chosen
 * rows and the current face, then sets font and caption from them. Form_Resize derives label
 * height and point size from window height and factor_; a scroll changes the factor and recomputes
 * the points from the height last found. Heights are kept in 96 DPI pixels and scaled only when
 * handed to Windows.
 */
#include "mivtray/form3.h"

#include "common/win32/dialog_keys.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <commctrl.h>

#include "common/path_routines.h"
#include "mivtray/rules/error_list_place.h"

namespace mivora::mivtray {

namespace {

// The field's height takes its drop-down list in; the field itself is 300 twips.
constexpr win32::ControlDesign kDesign[] = {
    {Form3::kCombo1, L"COMBOBOX", L"",
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 0, 2295, 1800},
    {Form3::kHScroll1, L"SCROLLBAR", L"", WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 0, 2280, 0, 1215,
     285},
    {Form3::kLabel1, L"STATIC", L"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, 0, 270,
     4125, 555},
    // Shown in the label's place while several faces are compared.
    {Form3::kCompared, L"LISTBOX", L"",
     WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
         LBS_NOTIFY,
     0, 0, 270, 4125, 555},
};

// The scroll bar's range in Load and the clamp in OnScroll both use these limits, so the thumb and
// factor_ cannot drift apart.
constexpr int kFactorMin = 1;
constexpr int kFactorMax = 10;
constexpr int kLargeChange = 2;

// A stock brush belongs to the system, so neither the window class nor the WM_CTLCOLORSTATIC reply
// has to delete it.
HBRUSH White() { return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)); }

// The size rule counts pixels of a 96 DPI screen; the window's own are scaled.
int DesignPixels(int pixels, UINT dpi) { return ::MulDiv(pixels, 96, static_cast<int>(dpi)); }

}  // namespace

// The rows of the combo box's list, as the remembered texts see them.
class Form3::ComboRows final : public TextRows {
 public:
  // Holds the form by reference and is made on the stack for a single RememberSampleText call.
  explicit ComboRows(Form3& form) : form_(form) {}
  int Count() override { return form_.ListCount(); }
  std::wstring Row(int row) override { return form_.List(row); }
  // Unlike Count and Row, this does not call Load itself; Combo1_LostFocus has already done so
  // through Text() before the rows are used.
  void InsertFirst(const std::wstring& text) override {
    ::SendMessageW(form_.controls_[kCombo1], CB_INSERTSTRING, 0,
                   reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The rows below move up by one, so an index taken before a removal is stale for them
  // afterwards.
  void Remove(int row) override {
    ::SendMessageW(form_.controls_[kCombo1], CB_DELETESTRING, static_cast<WPARAM>(row), 0);
  }

 private:
  Form3& form_;
};

// Creates no window yet. Form1 declares its face list ahead of its Form3, so the list is built
// earlier and destroyed later than this object.
Form3::Form3(FaceList& faces, FontTable& fonts)
    : faces_(faces), fonts_(fonts), controls_(kDesign) {}

bool Form3::Load() {
  // Makes repeated calls cheap, which lets nearly every public method begin with Load.
  if (IsLoaded()) return true;
  // A sizable tool window without a control box: no close box, no system menu.
  const FrameDesign frame{
      .caption = L"sample",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME,
      .exStyle = WS_EX_TOOLWINDOW,
      .innerWidth = 4125,
      .innerHeight = 825,
      .owner = owner_,
  };
  if (!CreateFrame({L"MivoraForm3", nullptr, nullptr, White()}, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  labelTip_ = win32::AddToolTip(controls_[kLabel1], L"");
  // A tooltip breaks lines only once it has a maximum width; without this the face and the path,
  // joined by a line break in UpdateSampleCaption, would not stand on two lines.
  if (labelTip_) ::SendMessageW(labelTip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
  SetFocusHome(controls_[kCombo1]);
  win32::JoinWindowRound(hwnd(), 2);
  HWND scroll = controls_[kHScroll1];
  SCROLLINFO range{};
  range.cbSize = sizeof range;
  // No page size is given, so it stays 0 and the thumb can reach kFactorMax itself; a page of n
  // would stop it n - 1 short.
  range.fMask = SIF_RANGE | SIF_POS;
  range.nMin = kFactorMin;
  range.nMax = kFactorMax;
  range.nPos = factor_;
  ::SetScrollInfo(scroll, SB_CTL, &range, FALSE);
  Form_Load();
  // Needs the controls in place and gives labelHeight_ and points_ their first values from the
  // real window height; the caption set in Form_Load is then written again with them.
  Form_Resize();
  return true;
}

void Form3::Form_Load() {
  UpdateSampleCaption();
  controls_.SetFont({kCombo1, kCompared}, win32::kControlFace, win32::kControlPoints);
}

// Appends at the end, as the combo box is not sorted: the order of calls is the order shown.
void Form3::AddItem(const std::wstring& text) {
  if (Load()) {
    ::SendMessageW(controls_[kCombo1], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

int Form3::ListCount() {
  if (!Load()) return 0;
  const LRESULT count = ::SendMessageW(controls_[kCombo1], CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

// A row outside the list gives an empty text.
std::wstring Form3::List(int row) {
  if (!Load() || row < 0 || row >= ListCount()) return {};
  HWND combo = controls_[kCombo1];
  const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
  // The length leaves out the terminating null that CB_GETLBTEXT writes as well, hence one more
  // character; the resize to the copied length then drops it.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row),
                                                      reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring Form3::Text() { return Load() ? win32::WindowText(controls_[kCombo1]) : L""; }

void Form3::SetText(const std::wstring& text) {
  if (Load()) ::SetWindowTextW(controls_[kCombo1], text.c_str());
}

ListedFace Form3::CurrentFace() {
  const int row = faces_.ListIndex();
  return row < 0 ? ListedFace{} : faces_.Listed(row);
}

// face_ is what the row names, drawn_ the style its sample is painted in. A row with a style of
// its own is taken as it is. Otherwise StyleToDraw chooses, given the face's styles and those that
// other rows of the same face name: with Regular and Bold installed and another row listing Bold,
// otherRows holds just Bold.
void Form3::TakeCurrentFace() {
  face_ = CurrentFace();
  drawn_ = face_.style;
  if (face_.style || face_.face.empty()) return;
  const FaceStyleList styles = fonts_.FaceStyles(face_.face);
  std::vector<FaceStyle> otherRows;
  // Only a face of several styles can have other rows' styles: the list is
  // looked through only then.
  for (int row = 0; styles->size() > 1 && row < faces_.Count(); ++row) {
    const ListedFace other = faces_.Listed(row);
    // The current row comes by here too, but has no style at this point and so is passed over.
    if (other.style && other.face == face_.face) otherRows.push_back(*other.style);
  }
  drawn_ = StyleToDraw(face_, *styles, otherRows);
}

void Form3::ShowSample() {
  if (!Load()) return;
  ::SetWindowTextW(controls_[kLabel1], Text().c_str());
  TakeCurrentFace();
  ApplyLabelFont();
  ::SetWindowTextW(hwnd(), face_.Text().c_str());
  const bool first = !std::exchange(shownBefore_, true);
  // Done before the window is visible, so it does not jump, and on the first showing only: later
  // the window stays where the user moved it.
  if (first) PlaceBesideOwner();
  ::ShowWindow(hwnd(), SW_SHOW);
  // The first display sizes the window, and the caption gets its full form.
  if (first) Form_Resize();
  // The caption was just set to the current row's face alone; while comparing, the comparison's
  // caption has to be put back.
  if (comparing_) UpdateSampleCaption();
}

// Moves the window without sizing or activating it. The work area is that of the monitor the owner
// is on, or nearest to, so the taskbar is left out. With no owner the window stays where it was
// created.
void Form3::PlaceBesideOwner() {
  if (!owner_) return;
  RECT main{}, place{};
  ::GetWindowRect(owner_, &main);
  ::GetWindowRect(hwnd(), &place);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const ScreenPoint to =
      SamplePlace({main.left, main.top, main.right, main.bottom}, place.right - place.left,
                  place.bottom - place.top, {work.left, work.top, work.right, work.bottom});
  ::SetWindowPos(hwnd(), nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form3::Hide() {
  // An unloaded window is not created just to be hidden. Hiding destroys nothing, so the
  // remembered texts and the factor last until the next showing.
  if (IsLoaded()) ::ShowWindow(hwnd(), SW_HIDE);
}

// The order matters: the caption reads comparing_, compared_ and leftOut_ from the first step, and
// the label font reads face_ and drawn_ from the second. The label gets its font even while
// hidden, so it is right when the comparison ends.
void Form3::FollowCurrentRow() {
  if (!Load()) return;
  TakeChosenFaces();
  TakeCurrentFace();
  ApplyLabelFont();
  UpdateSampleCaption();
}

void Form3::TakeChosenFaces() {
  const std::vector<int> chosen = faces_.SelectedRows();
  const bool comparing = chosen.size() >= 2;
  HWND list = controls_[kCompared];
  // Label and list change places only when the mode changes. The list must be laid out then,
  // because resizes and factor changes skip it while it is hidden.
  if (comparing != comparing_) {
    comparing_ = comparing;
    ::ShowWindow(controls_[kLabel1], comparing ? SW_HIDE : SW_SHOW);
    ::ShowWindow(list, comparing ? SW_SHOW : SW_HIDE);
    if (comparing) LayOutComparison();
  }
  // compared_ runs parallel to the list box's lines, as WM_DRAWITEM looks a face up by its line
  // number; both are emptied and refilled together.
  compared_.clear();
  leftOut_ = 0;
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
  if (comparing) {
    // With three rows more than kMostCompared chosen, the first kMostCompared are listed and
    // leftOut_ is 3, which the caption is given.
    const std::size_t shown = std::min<std::size_t>(chosen.size(), kMostCompared);
    leftOut_ = static_cast<int>(chosen.size() - shown);
    for (std::size_t line = 0; line < shown; ++line) {
      const ListedFace face = faces_.Listed(chosen[line]);
      ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.Text().c_str()));
      compared_.push_back(face);
    }
  }
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(list, nullptr, TRUE);
}

int Form3::ComparedLineHeight() const {
  // The rule's height is for 96 DPI: 40 becomes 60 at 144 DPI.
  return ::MulDiv(mivora::ComparedLineHeight(factor_), static_cast<int>(Dpi()), 96);
}

void Form3::LayOutComparison() {
  HWND list = controls_[kCompared];
  RECT inner{};
  ::GetClientRect(hwnd(), &inner);
  // 270 twips are 18 pixels at 96 DPI, the strip that the text field and scroll bar take up. A
  // window lower than that still leaves the list one pixel high.
  const int top = win32::TwipsToPixels(270, Dpi());
  ::SetWindowPos(list, nullptr, 0, top, inner.right,
                 std::max(1, static_cast<int>(inner.bottom) - top), SWP_NOZORDER | SWP_NOACTIVATE);
  const int height = ComparedLineHeight();
  ::SendMessageW(list, LB_SETITEMHEIGHT, 0, height);
  comparedFaces_.SetRowHeight(height);
  ::InvalidateRect(list, nullptr, TRUE);
}

void Form3::UpdateSampleCaption() {
  if (comparing_) {
    ::SetWindowTextW(hwnd(), CompareCaption(static_cast<int>(compared_.size()), leftOut_,
                                            mivora::ComparedLineHeight(factor_))
                                 .c_str());
    return;
  }
  const int row = faces_.ListIndex();
  const std::wstring path = row < 0 ? std::wstring() : faces_.Path(row);
  const std::wstring face = CurrentFace().Text();
  const std::wstring file = よく使う物::GetFname(path);
  // The unqualified name would find this member function; the mivora:: one is the rule that
  // composes the text.
  std::wstring caption = mivora::UpdateSampleCaption(face, factor_, labelHeight_, file);
  // Wider than its bar, the caption shortens the file's name in the middle;
  // the label's tooltip has the face and the file whole.
  for (std::size_t keep = file.size(); keep > 0 && !CaptionFits(caption); --keep) {
    caption = mivora::UpdateSampleCaption(face, factor_, labelHeight_,
                                          ShortenedInTheMiddle(file, keep - 1));
  }
  ::SetWindowTextW(hwnd(), caption.c_str());
  win32::SetToolTipText(labelTip_, controls_[kLabel1], path.empty() ? face : face + L"\r\n" + path);
}

bool Form3::CaptionFits(const std::wstring& caption) {
  const UINT dpi = Dpi();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    // Without the metrics nothing can be measured; answering true keeps the whole name instead of
    // shortening it to nothing.
    return true;
  }
  // Tool windows draw their title in the small caption font, so the text is measured in that one.
  win32::UniqueHfont font(::CreateFontIndirectW(&metrics.lfSmCaptionFont));
  RECT outer{};
  ::GetWindowRect(hwnd(), &outer);
  const int frame = ::GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) +
                    ::GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
  // At 96 DPI a window 300 wide with a frame of 8 leaves 300 - 16 - 8 = 276 pixels.
  const int room = outer.right - outer.left - 2 * frame - ::MulDiv(8, static_cast<int>(dpi), 96);
  HDC dc = ::GetDC(hwnd());
  // The old font goes back before the DC is released, since the measuring font is deleted on
  // return and must not be selected then.
  const HGDIOBJ old = ::SelectObject(dc, font.get());
  SIZE needed{};
  ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &needed);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd(), dc);
  return needed.cx <= room;
}

void Form3::Form_Resize() {
  RECT inner{};
  ::GetClientRect(hwnd(), &inner);
  const UINT dpi = Dpi();
  // The rule is asked in design pixels: an inner height of 120 at 144 DPI goes in as 80. The label
  // height it returns is scaled back up below.
  const SampleSize size = SampleSizeRule(DesignPixels(inner.bottom, dpi), factor_);
  labelHeight_ = size.labelHeight;
  const int top = win32::TwipsToPixels(270, dpi);
  ::SetWindowPos(controls_[kLabel1], nullptr, 0, top, inner.right,
                 ::MulDiv(labelHeight_, static_cast<int>(dpi), 96), SWP_NOZORDER | SWP_NOACTIVATE);
  points_ = size.points;
  ApplyLabelFont();
  if (comparing_) LayOutComparison();
  UpdateSampleCaption();
}

void Form3::HScroll1_Change() {
  // The label keeps its height and only the text grows: factor 5 and height 37 give 18.5 points.
  points_ = static_cast<float>(factor_) * static_cast<float>(labelHeight_) * 0.1f;
  ApplyLabelFont();
  if (comparing_) LayOutComparison();
  UpdateSampleCaption();
}

void Form3::ApplyLabelFont() {
  LOGFONTW font{};
  // A negative height asks for the character height without internal leading: 18.5 points at 96
  // DPI are 24.67 pixels, so -25.
  font.lfHeight = -static_cast<LONG>(std::lround(points_ * static_cast<float>(Dpi()) / 72.0f));
  font.lfWeight = drawn_ ? drawn_->weight : FW_NORMAL;
  font.lfItalic = drawn_ && drawn_->italic;
  font.lfCharSet = DEFAULT_CHARSET;
  ::lstrcpynW(font.lfFaceName, face_.face.c_str(), LF_FACESIZE);
  win32::UniqueHfont made(::CreateFontIndirectW(&font));
  win32::SetControlFont(controls_[kLabel1], made.get());
  // The label already has the new font when this assignment frees the previous one; the other way
  // round it would hold a deleted font.
  labelFont_ = std::move(made);
}

void Form3::Combo1_Change() {
  ::SetWindowTextW(controls_[kLabel1], Text().c_str());
  ::InvalidateRect(controls_[kCompared], nullptr, TRUE);
}

void Form3::Combo1_Click() {
  // The field shows the chosen row only after this notice.
  const LRESULT row = ::SendMessageW(controls_[kCombo1], CB_GETCURSEL, 0, 0);
  // The list needs no such care: invalidating only queues its painting, which reads the field
  // after the notice has been dealt with.
  const std::wstring text = row == CB_ERR ? Text() : List(static_cast<int>(row));
  ::SetWindowTextW(controls_[kLabel1], text.c_str());
  ::InvalidateRect(controls_[kCompared], nullptr, TRUE);
}

void Form3::Combo1_LostFocus() {
  ComboRows rows(*this);
  RememberSampleText(rows, Text());
}

// Clicking a static control takes no focus from the field, so no CBN_KILLFOCUS would come to have
// the text remembered.
void Form3::Label1_Click() { Combo1_LostFocus(); }

void Form3::OnScroll(WPARAM wParam) {
  int factor = factor_;
  switch (LOWORD(wParam)) {
    case SB_LINELEFT:
      factor -= 1;
      break;
    case SB_LINERIGHT:
      factor += 1;
      break;
    case SB_PAGELEFT:
      factor -= kLargeChange;
      break;
    case SB_PAGERIGHT:
      factor += kLargeChange;
      break;
    case SB_LEFT:
      factor = kFactorMin;
      break;
    case SB_RIGHT:
      factor = kFactorMax;
      break;
    case SB_THUMBPOSITION:
      // Only the thumb's release is handled; the messages during a drag fall to the default and
      // change nothing. The 16 bits sent are ample for this range.
      factor = static_cast<short>(HIWORD(wParam));
      break;
    default:
      return;
  }
  // A page right from 9 gives 11 and is held at 10; at the end of the range nothing changes and
  // the layout work is skipped.
  factor = std::clamp(factor, kFactorMin, kFactorMax);
  if (factor == factor_) return;
  factor_ = factor;
  ::SetScrollPos(controls_[kHScroll1], SB_CTL, factor_, TRUE);
  HScroll1_Change();
}

void Form3::OnDpiChanged(UINT dpi) {
  // Comes first, so that the label and list sizes set by Form_Resize are the ones that remain.
  controls_.ApplyDpi(dpi);
  Form_Resize();
}

LRESULT Form3::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can arrive while the frame is being created, before the controls exist; Load calls
      // Form_Resize itself afterwards.
      if (controls_[kLabel1]) Form_Resize();
      return 0;
    case WM_CLOSE:
      // Not passed on to the default handling, which would destroy the window.
      if (hide_) hide_();
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == controls_[kHScroll1]) OnScroll(wParam);
      return 0;
    case WM_CTLCOLORSTATIC:
      ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(White());
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID != kCompared) break;
      // An empty list box with the focus sends item -1, which as an unsigned number is beyond any
      // size and is drawn with an empty face.
      const bool known = item.itemID < compared_.size();
      const ListedFace face = known ? compared_[item.itemID] : ListedFace{};
      RECT inner{};
      ::GetClientRect(item.hwndItem, &inner);
      // The sample text as the field shows it, while it is typed too.
      comparedFaces_.DrawComparison(item, face.Text(), face, win32::WindowText(controls_[kCombo1]),
                                    inner.right * 2 / 5);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kCombo1 && code == CBN_EDITCHANGE) Combo1_Change();
      if (id == kCombo1 && code == CBN_SELCHANGE) Combo1_Click();
      if (id == kCombo1 && code == CBN_KILLFOCUS) Combo1_LostFocus();
      if (id == kLabel1 && code == STN_CLICKED) Label1_Click();
      // Enter keeps the typed text, as leaving the field does; Esc hides the window.
      if (id == IDOK) Combo1_LostFocus();
      if (id == IDCANCEL && hide_) hide_();
      return 0;
    }
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivtray
