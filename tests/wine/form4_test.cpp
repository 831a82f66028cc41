// mivtray's error list window.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form4;
using testing::ListRows;
using testing::WindowText;
using Rows = std::vector<std::wstring>;

// Drives the error list window through real window messages, with the main window loaded and shown
// first. Reports enter through AddFname, which adds a row, selects it, shows the window and places
// it against the main window. The selected row's code decides the button's caption, and a click on
// the button opens a box that the tests read back from boxes. Controls are looked up anew at each
// use, so no test holds a handle across a close.
class Form4Test : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form.Form_Load(L"");
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  }
  Form4& errors() { return form.form4(); }
  HWND List1() { return errors().Control(Form4::kList1); }
  std::wstring Caption() { return WindowText(errors().Control(Form4::kCommand1)); }
  // LB_SETCURSEL sent by a program raises no LBN_SELCHANGE, so the notification a user's click
  // would cause is sent by hand. Without it the caption would stay that of the row before.
  void ClickRow(int row) {
    ::SendMessageW(List1(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(errors().hwnd(), WM_COMMAND, MAKEWPARAM(Form4::kList1, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(List1()));
  }
  // BM_CLICK is sent, not posted: the click's handler has run by the time this returns, and the
  // box can be checked at once.
  void ClickButton() { ::SendMessageW(errors().Control(Form4::kCommand1), BM_CLICK, 0, 0); }
  // In screen coordinates, so the places of two top-level windows can be compared directly.
  RECT Place(HWND window) {
    RECT place{};
    ::GetWindowRect(window, &place);
    return place;
  }
};

TEST_F(Form4Test, IsAFixedToolWindowWithAPinkListInItsFonts) {
  EXPECT_EQ(WindowText(errors().hwnd()), L"エラーリスト");
  EXPECT_TRUE(::GetWindowLongW(errors().hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  const LONG style = ::GetWindowLongW(errors().hwnd(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_FALSE(::IsWindowVisible(errors().hwnd())) << "loading does not show it";
  // Rows must stay in the order of their reports. Sorted, f10.ttf would come before f2.ttf, and a
  // row's number would no longer tell which report it was.
  EXPECT_FALSE(::GetWindowLongW(List1(), GWL_STYLE) & LBS_SORT);

  EXPECT_EQ(testing::ControlFontFace(List1()), L"ＭＳ Ｐゴシック");
  EXPECT_EQ(testing::ControlFontFace(errors().Control(Form4::kCommand1)), L"ＭＳ Ｐゴシック");
  HDC dc = ::GetDC(List1());
  ::SendMessageW(errors().hwnd(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(List1()));
  // The handler answers by setting the colour in the DC it is given, so the DC is read after the
  // message.
  EXPECT_EQ(::GetBkColor(dc), RGB(255, 192, 192));
  ::ReleaseDC(List1(), dc);
}

// 780 twips are 52 pixels at 96 DPI and 78 at 144, also where they cut a row.
TEST_F(Form4Test, TheListHasItsDesignedHeightAtEveryDpi) {
  const auto height = [&] {
    const RECT place = Place(List1());
    return place.bottom - place.top;
  };
  EXPECT_EQ(height(), 52);
  // Goes up to 144 and back to 96, so a height lost to rounding on the way would show in the
  // second step.
  for (const auto& [dpi, expected] : {std::pair{144u, 78}, std::pair{96u, 52}}) {
    // WM_DPICHANGED carries a suggested rectangle. Passing the window's present one suggests
    // neither a move nor a new size.
    RECT place = Place(errors().hwnd());
    ::SendMessageW(errors().hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&place));
    EXPECT_EQ(height(), expected) << dpi;
  }
}

TEST_F(Form4Test, ListsFileNamesAndShowsTheReasonOfTheSelectedRow) {
  errors().AddFname(L"C:\\dl\\a.ttf", 1);
  errors().AddFname(L"C:\\dl\\sub\\b.ttf", 2);
  EXPECT_EQ(ListRows(List1()), (Rows{L"a.ttf", L"b.ttf"}));
  // The newest report is selected, here row 1 of 0 and 1.
  EXPECT_EQ(::SendMessageW(List1(), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Caption(), ErrorButtonCaption(2));

  ClickRow(0);
  EXPECT_EQ(Caption(), ErrorButtonCaption(1));
}

TEST_F(Form4Test, ExplainsTheReasonInABoxTitledWithTheFileName) {
  errors().AddFname(L"C:\\dl\\b.ttf", 2);
  ClickButton();
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(boxes.ShownBoxes()[0].text, ErrorMessageText(2));
  // Style 0 is MB_OK without an icon.
  EXPECT_EQ(boxes.ShownBoxes()[0].style, 0);
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"b.ttf");
}

TEST_F(Form4Test, AnEmptyFileNameStaysTheBoxsEmptyTitle) {
  errors().AddFname(L"C:\\dl\\", 2);  // a path that ends in a backslash names no file
  ClickButton();
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"") << "not the program's title";
}

TEST_F(Form4Test, ShowsAnUnknownCodeWithTheProgramsTitle) {
  errors().AddFname(L"C:\\dl\\odd.ttf", 9);
  EXPECT_EQ(Caption(), L"\uFF1F\uFF1F");
  ClickButton();
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(boxes.ShownBoxes()[0].text, L"\u8B0E\u2025");
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"Mivora");
}

TEST_F(Form4Test, ClearingEmptiesTheListAndTheButtonWhileShown) {
  errors().AddFname(L"C:\\dl\\a.ttf", 1);
  errors().ListClear();
  EXPECT_TRUE(::IsWindowVisible(errors().hwnd()));
  EXPECT_TRUE(ListRows(List1()).empty());
  EXPECT_EQ(Caption(), L"");
  ClickButton();
  EXPECT_TRUE(boxes.ShownBoxes().empty());
}

TEST_F(Form4Test, KeepsTheCodeOfEveryRowBeyondTheHundredAndFirst) {
  for (int i = 0; i < 150; ++i) {
    // Codes run 1, 2, 3, 4 and repeat: row 100 has 1, row 101 has 2, so a code taken from the
    // neighbouring row gives the wrong caption.
    errors().AddFname(L"C:\\dl\\f" + std::to_wstring(i) + L".ttf", static_cast<ERType>(i % 4 + 1));
  }
  ASSERT_EQ(ListRows(List1()).size(), 150u);
  for (int row : {0, 100, 101, 149}) {
    ClickRow(row);
    EXPECT_EQ(Caption(), ErrorButtonCaption(static_cast<ERType>(row % 4 + 1))) << row;
  }
}

TEST_F(Form4Test, EveryReportPutsTheWindowBackBelowTheMainWindow) {
  errors().AddFname(L"C:\\dl\\a.ttf", 1);
  ::SetWindowPos(errors().hwnd(), nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::SetWindowPos(form.hwnd(), nullptr, 50, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  errors().AddFname(L"C:\\dl\\b.ttf", 2);
  EXPECT_EQ(Place(errors().hwnd()).left, Place(form.hwnd()).left);
  EXPECT_EQ(Place(errors().hwnd()).top, Place(form.hwnd()).bottom);
}

TEST_F(Form4Test, WithTheMainWindowNearTheBottomTheListOpensAboveItOnTheScreen) {
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the size is set beforehand.
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(form.hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  // Only the height is used. The main window then ends 10 pixels above the work area's bottom, too
  // little for a window whose list alone is 52 high.
  const RECT main = Place(form.hwnd());
  ::SetWindowPos(form.hwnd(), nullptr, 50, monitor.rcWork.bottom - (main.bottom - main.top) - 10, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER);

  errors().AddFname(L"C:\\dl\\a.ttf", 1);
  const RECT list = Place(errors().hwnd());
  EXPECT_GE(list.top, monitor.rcWork.top);
  EXPECT_LE(list.bottom, monitor.rcWork.bottom) << "on the screen";
  EXPECT_EQ(list.bottom, Place(form.hwnd()).top) << "directly above the main window";
  EXPECT_EQ(list.left, Place(form.hwnd()).left);
}

TEST_F(Form4Test, ClosingDiscardsTheRowsAndTheNextReportBringsItBack) {
  errors().AddFname(L"C:\\dl\\a.ttf", 1);
  errors().AddFname(L"C:\\dl\\b.ttf", 2);
  ::SendMessageW(errors().hwnd(), WM_CLOSE, 0, 0);
  // Either unloading or hiding counts as closed; hwnd() is asked only while the form is loaded.
  ASSERT_FALSE(errors().IsLoaded() && ::IsWindowVisible(errors().hwnd()));

  form.form4().AddFname(L"C:\\dl\\c.ttf", 3);
  EXPECT_EQ(ListRows(List1()), (Rows{L"c.ttf"}));
  EXPECT_TRUE(::IsWindowVisible(errors().hwnd()));
}

}  // namespace
}  // namespace mivora
