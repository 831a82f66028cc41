// Every caption fits its control at 96, 120 and 144 DPI: each control's text
// measured with the control's own font, as the control draws it.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mivconf/form1.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form4;
using mivtray::FrmSplash;

// Window class names ignore case, so the comparison does too.
bool IsOfClass(HWND window, const wchar_t* name) {
  wchar_t found[32] = {};
  ::GetClassNameW(window, found, 32);
  return ::lstrcmpiW(found, name) == 0;
}

// What of the control's text does not fit it, if anything.
std::wstring Cut(HWND control) {
  const std::wstring text = testing::WindowText(control);
  // IsWindowVisible asks the parents as well: in a hidden window every control would pass
  // unmeasured, so a window has to be shown before it is checked.
  if (text.empty() || !::IsWindowVisible(control)) return {};
  const LONG style = ::GetWindowLongW(control, GWL_STYLE);
  RECT room{};
  ::GetClientRect(control, &room);
  // With DT_CALCRECT, DrawTextW draws nothing and only sets the rectangle to the size the text
  // needs.
  UINT flags = DT_CALCRECT;
  if (IsOfClass(control, L"Static")) {
    const LONG kind = style & SS_TYPEMASK;
    if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP) {
      return {};
    }
    if (style & (SS_PATHELLIPSIS | SS_ENDELLIPSIS | SS_WORDELLIPSIS))
      return {};  // shortened, never cut
    // Without this style an & marks the underlined letter and takes no room: "&Add" is measured as
    // "Add".
    if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    flags |= kind == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
  } else if (IsOfClass(control, L"Button")) {
    const LONG kind = style & BS_TYPEMASK;
    if (kind == BS_GROUPBOX) return {};
    // The frame and the focus rectangle's margin, on every side.
    const int margin = 2 * ::GetSystemMetrics(SM_CXEDGE) + 1;
    ::InflateRect(&room, -margin, -margin);
    // With an edge of 2 pixels the margin is 5, so a button of 75×23 leaves 65×13 for its text.
    flags |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  } else {
    return {};
  }
  // A fresh device context holds the system font, so the control's own font is selected for
  // measuring, and the old one put back before the release.
  HDC dc = ::GetDC(control);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  // Wrapped text breaks at this width and grows downwards; a single word wider than it pushes the
  // right edge out, which the comparison below then reports.
  RECT needed{0, 0, room.right - room.left, 0};
  ::DrawTextW(dc, text.c_str(), -1, &needed, flags);
  if (flags & DT_SINGLELINE) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    needed.bottom = metrics.tmHeight;
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  // Taken as differences, since a button's rectangle no longer starts at 0 after the margin is cut
  // off.
  const int width = room.right - room.left;
  const int height = room.bottom - room.top;
  if (needed.right <= width && needed.bottom <= height) return {};
  return text + L": needs " + std::to_wstring(needed.right) + L"×" +
         std::to_wstring(needed.bottom) + L", has " + std::to_wstring(width) + L"×" +
         std::to_wstring(height);
}

// Moves the window to each DPI and measures every control of it.
void ExpectEveryCaptionFits(HWND window, const std::function<void()>& texts = {}) {
  ASSERT_NE(window, nullptr);
  for (const UINT dpi : {96u, 120u, 144u}) {
    // The window's present rectangle is passed as the suggested one, so the message changes the
    // DPI without asking for another place. The window is left at 144; the next call begins again
    // at 96.
    RECT place{};
    ::GetWindowRect(window, &place);
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
    // Runs after each DPI change and before measuring, so the texts measured are those set at that
    // DPI.
    if (texts) texts();
    // Visits the direct children only, not controls nested in other controls.
    for (HWND control = ::GetWindow(window, GW_CHILD); control;
         control = ::GetWindow(control, GW_HWNDNEXT)) {
      EXPECT_EQ(Cut(control), L"") << "control " << ::GetDlgCtrlID(control) << " at " << dpi;
    }
  }
}

class CaptionsTest : public testing::MainWindowTest {
 protected:
  // The base makes the window first; Form_Load then runs on it, so every test here starts with a
  // loaded form.
  void SetUp() override {
    MainWindowTest::SetUp();
    form.Form_Load(L"");
  }
};

TEST_F(CaptionsTest, TheMainWindowsButtons) { ExpectEveryCaptionFits(form.hwnd()); }

TEST_F(CaptionsTest, EveryReasonOfTheErrorList) {
  Form4& errors = form.form4();
  // Relies on the reasons being numbered without gaps; one added after kNotFound would not be
  // measured until this bound is moved.
  for (ERType type = er_type::kNoNewFace; type <= er_type::kNotFound; ++type) {
    errors.AddFname(L"C:\\fonts\\file.ttf", type);
  }
  const LRESULT rows = ::SendMessageW(errors.Control(Form4::kList1), LB_GETCOUNT, 0, 0);
  for (int row = 0; row < rows; ++row) {
    SCOPED_TRACE(row + 1);
    // LB_SETCURSEL sends no selection notice to the parent, so the click handler is called by hand
    // to bring up the row's text.
    ExpectEveryCaptionFits(errors.hwnd(), [&] {
      ::SendMessageW(errors.Control(Form4::kList1), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
      errors.List1_Click();
    });
  }
}

TEST_F(CaptionsTest, TheVersionWindowAndItsProgress) {
  FrmSplash& splash = form.frmSplash();
  splash.Show();
  ExpectEveryCaptionFits(splash.hwnd(), [&] {
    // A name longer than the window is wide puts the label to its hardest case at each DPI.
    splash.SetLabel4(L"Mivora Fixture Family Name Longer Than The Window Bold Italic.ttf");
  });
}

TEST_F(CaptionsTest, TheSampleDrawsItsTextWhole) {
  // The order matters: the font must be picked up before row 0 of the faces can be chosen, and the
  // choice made before the sample is shown.
  form.NewFontsPicup(folder.Copy(L"one.ttf"));
  form.Faces().SetListIndex(0);
  form.List4_Click();
  mivtray::Form3& sample = form.form3();
  sample.ShowSample();
  HWND label = sample.Control(mivtray::Form3::kLabel1);
  for (const UINT dpi : {96u, 120u, 144u}) {
    RECT place{};
    ::GetWindowRect(sample.hwnd(), &place);
    ::SendMessageW(sample.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&place));
    RECT room{};
    ::GetClientRect(label, &room);
    // A client rectangle starts at 0, so its bottom is the label's height; only the height of one
    // line is checked, not the width.
    EXPECT_LE(win32::FontLineHeight(label), room.bottom) << "descenders at " << dpi;
  }
}

TEST_F(CaptionsTest, Mivconf) {
  // A local object, so it is destroyed before the fixture's members that it was built from.
  mivconf::Form1 dialog(Platform{cachedFonts, files, store, programs, events, boxes, codePages},
                        end, folder.path());
  ASSERT_TRUE(dialog.Create());
  ExpectEveryCaptionFits(dialog.hwnd());
}

}  // namespace
}  // namespace mivora
