// The control fonts of every window, through changes of the window's DPI.
#include <gtest/gtest.h>

#include <functional>

#include "common/win32/controls.h"
#include "main_window_fixture.h"
#include "mivconf/form1.h"

namespace mivora {
namespace {

using testing::WindowText;

// EnumChildWindows goes down to children of children, such as the edit field inside a combo box,
// so fonts handed on to those are looked at as well. The callback holds no state of its own; the
// vector travels as its LPARAM.
std::vector<HWND> Controls(HWND window) {
  std::vector<HWND> controls;
  ::EnumChildWindows(
      window,
      [](HWND control, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(control);
        // FALSE would end the enumeration at the first control.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

bool IsLiveFont(HFONT font) {
  LOGFONTW described{};
  // GetObjectW returns the bytes it wrote: a whole LOGFONTW for a font that exists, 0 for a handle
  // already deleted.
  return font && ::GetObjectW(font, sizeof described, &described) == sizeof described;
}

// Moves the window to another DPI and back, ten changes in all: after each one
// every control that uses a font uses a live one, the controls named use one,
// and no font was made without the one it replaced going.
void ExpectLiveFontsThroughDpiChanges(HWND window, std::initializer_list<HWND> withFont) {
  ASSERT_NE(window, nullptr);
  // The count belongs to the class, not to one window, so fonts of other open windows are in it.
  // It is taken anew at each call of this helper, and a font left behind by a change shows as one
  // more than this.
  const int alive = win32::ControlSet::FontsAlive();
  for (int change = 1; change <= 10; ++change) {
    // Odd changes go to 144 and even ones to 96, so from the second on each message names another
    // DPI than the one before, and the tenth ends at 96.
    const UINT dpi = change % 2 ? 144 : 96;
    RECT place{};
    ::GetWindowRect(window, &place);
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
    for (HWND control : Controls(window)) {
      const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
      // A control without a font answers null and passes here; those named in withFont must have
      // one, which the next loop asks.
      if (font) {
        EXPECT_TRUE(IsLiveFont(font)) << ::GetDlgCtrlID(control) << " after " << change;
      }
    }
    for (HWND control : withFont) {
      EXPECT_TRUE(IsLiveFont(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0))))
          << ::GetDlgCtrlID(control) << " after " << change;
    }
    EXPECT_EQ(win32::ControlSet::FontsAlive(), alive) << "after change " << change;
  }
}

class ControlFontsTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A fatal failure in SetUp keeps the test's body from running, so no test here works on a form
    // that did not load.
    ASSERT_TRUE(form.Form_Load(L""));
  }
};

TEST_F(ControlFontsTest, TheMainWindowsControlsKeepLiveFonts) {
  using mivtray::Form1;
  ExpectLiveFontsThroughDpiChanges(form.hwnd(),
                                   {form.Control(Form1::kList4), form.Control(Form1::kCommand2),
                                    form.Control(Form1::kCommand1)});
}

TEST_F(ControlFontsTest, TheSampleWindowsControlsKeepLiveFonts) {
  using mivtray::Form3;
  ExpectLiveFontsThroughDpiChanges(form.form3().hwnd(), {form.form3().Control(Form3::kCombo1),
                                                         form.form3().Control(Form3::kLabel1)});
}

TEST_F(ControlFontsTest, TheErrorListsControlsKeepLiveFonts) {
  using mivtray::Form4;
  mivtray::Form4& errors = form.form4();
  ExpectLiveFontsThroughDpiChanges(
      errors.hwnd(), {errors.Control(Form4::kList1), errors.Control(Form4::kCommand1)});
}

TEST_F(ControlFontsTest, TheVersionAndScanWindowsControlsKeepLiveFonts) {
  using mivtray::FrmSplash;
  form.VerAbout_Click();
  FrmSplash& splash = form.frmSplash();
  ExpectLiveFontsThroughDpiChanges(
      splash.hwnd(), {splash.Control(FrmSplash::kLabel1), splash.Control(FrmSplash::kLabel4)});
  mivtray::Infowin& scan = form.infowin();
  scan.Show();
  // The scan window is shown before this call, so whatever fonts showing it makes are already in
  // the count that the changes are compared with.
  ExpectLiveFontsThroughDpiChanges(scan.hwnd(), {scan.Control(mivtray::Infowin::kLabel1)});
  scan.Unload();
}

TEST_F(ControlFontsTest, MivconfsDialogAndHelpWindowKeepLiveFonts) {
  using mivconf::Form1;
  // Declared before the dialog, so it is destroyed after it.
  MessageBoxesMemory mivconfBoxes{L"MIVCONF"};
  Form1 dialog(Platform{fonts, files, store, programs, events, mivconfBoxes, codePages}, end,
               folder.path());
  ASSERT_TRUE(dialog.Create());
  ExpectLiveFontsThroughDpiChanges(
      dialog.hwnd(), {dialog.Control(Form1::kText1), dialog.Control(Form1::kCommand2)});
  dialog.Command3_Click();
  // The help window is reached through a pointer below, so the test stops here when the click made
  // none.
  ASSERT_NE(dialog.HelpWindow(), nullptr);
  ExpectLiveFontsThroughDpiChanges(dialog.HelpWindow()->hwnd(),
                                   {dialog.HelpWindow()->Control(mivconf::Form2::kText1)});
}

}  // namespace
}  // namespace mivora
