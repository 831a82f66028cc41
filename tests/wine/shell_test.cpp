// The main window as a resident tool: its remembered place, the tray icon,
// the layout, and the sample window, on the real platform.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"
#include "common/settings_keys.h"
#include "main_window_fixture.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form3;
using mivtray::TrayIcon;
using testing::ListRows;
using testing::WindowText;
using Rows = std::vector<std::wstring>;

// Drives the real main window through messages and direct calls, then checks what the user would
// see and what stays in the settings store. Most tests load the fixture's form with LoadAndShow.
// Those that need a start of their own build a second Form1 on the same platform objects, so both
// forms read and write one store. Values must be stored before Form_Load, which reads them, and
// tests of remembered values call Form_Unload before they look. The sample window belongs to the
// form and is reached through it, shown or hidden.
class ShellTest : public testing::MainWindowTest {
 protected:
  // Loading does not show the window, so the helper does. ASSERT_TRUE leaves just this helper when
  // the load fails; the calling test goes on.
  void LoadAndShow(const std::wstring& commandLine = L"") {
    ASSERT_TRUE(form.Form_Load(commandLine));
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  }
  RECT Place(HWND window) {
    RECT place{};
    ::GetWindowRect(window, &place);
    return place;
  }
  // A twip is 1/1440 inch, so the result does not depend on the screen's DPI: 146 pixels at 96 DPI
  // are 146 * 1440 / 96 = 2190 twips.
  int Twips(int pixels) { return ::MulDiv(pixels, 1440, static_cast<int>(form.Dpi())); }
  Form3& sample() { return form.form3(); }
  std::wstring ButtonCaption() { return WindowText(form.Control(Form1::kCommand1)); }
  // Sends the notification straight to the form, as the button would. The button itself takes no
  // part, so its enabled state has to be checked apart from this.
  void ClickSampleButton() {
    ::SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kCommand1, BN_CLICKED),
                   reinterpret_cast<LPARAM>(form.Control(Form1::kCommand1)));
  }
};

TEST_F(ShellTest, AFirstStartOpensAtTheTopLeftCornerWithTheDesignedSizeAndTheDefaultSamples) {
  LoadAndShow();
  const RECT place = Place(form.hwnd());
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  // The allowance of 15 twips is one pixel at 96 DPI, for a designed size that does not fall on
  // whole pixels.
  EXPECT_NEAR(Twips(place.right - place.left), 2190, 15);
  EXPECT_NEAR(Twips(place.bottom - place.top), 1650, 15);
  EXPECT_EQ(Stored(L"ninsiki"), std::wstring(settings::kMarkerText));
  Rows rows;
  for (int row = 0; row < sample().ListCount(); ++row) rows.push_back(sample().List(row));
  // The list has seven rows even at the first start; unused ones hold a single blank, not an empty
  // string.
  EXPECT_EQ(rows, (Rows{L"お気楽", L"Hello", L"6goh", L" ", L" ", L" ", L" "}));
  EXPECT_EQ(sample().Text(), L"Happy-go-lucky");
  EXPECT_FALSE(sample().IsShown()) << "made hidden";
}

TEST_F(ShellTest, AForeignSectionEndsTheStartWithItsBoxAndTouchesNothing) {
  Store(L"ninsiki", L"another program");
  Store(L"left_per", L"33");
  // A second form is needed because the section must hold the foreign marker before the load. It
  // shares the fixture's store and boxes, so the values above reach it and its box can be counted.
  Form1 starting(Platform{fonts, files, store, programs, events, boxes, codePages}, end,
                 folder.path());
  ASSERT_TRUE(starting.Create());

  // The command line names a real font, so the empty list below shows that the start stopped
  // before taking it in.
  EXPECT_FALSE(starting.Form_Load(folder.Copy(L"one.ttf")));
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(boxes.ShownBoxes()[0].text,
            L"他のアプリケーションで同じ名前同じデータ構造を使っています");
  EXPECT_EQ(boxes.ShownBoxes()[0].style, 16);
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"Mivora");
  EXPECT_FALSE(::IsWindowVisible(starting.hwnd()));
  EXPECT_FALSE(starting.InTray());
  EXPECT_TRUE(ListRows(starting.Control(Form1::kList4)).empty()) << "no font registered";

  // The key is opened directly because looking up single names could not reveal a value written
  // under an unexpected name.
  HKEY section = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, (root.path() + L"\\MIVORA\\data").c_str(), 0,
                            KEY_QUERY_VALUE, &section),
            ERROR_SUCCESS);
  DWORD values = 0;
  ::RegQueryInfoKeyW(section, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                     nullptr, nullptr, nullptr, nullptr);
  ::RegCloseKey(section);
  // The two values are the marker and left_per stored above; a larger count would mean that the
  // refused start had written something.
  EXPECT_EQ(values, 2u) << "nothing written";
  EXPECT_EQ(Stored(L"ninsiki"), L"another program");
}

// Closing the main window ends the program inside the yield: nothing after it runs.
struct ProgramEnded {};

TEST_F(ShellTest, AClosingOrALogOffWhileTheForeignSectionsBoxIsUpWritesNothing) {
  for (const UINT message : {WM_CLOSE, WM_ENDSESSION}) {
    Store(L"ninsiki", L"another program");
    Store(L"left_per", L"33");
    Store(L"sampleCombo0", L"theirs");
    // Taken anew in each round, after the values are stored, so that the comparison covers just
    // this round's start.
    const auto before = SectionValues();
    Form1 starting(Platform{fonts, files, store, programs, events, boxes, codePages}, end,
                   folder.path());
    ASSERT_TRUE(starting.Create());
    // The message arrives while Form_Load is still waiting in the box. TRUE matters for
    // WM_ENDSESSION, where it says that the session really ends; WM_CLOSE does not use it.
    boxes.WhileShown([&] { ::SendMessageW(starting.hwnd(), message, TRUE, 0); });

    // The end is merely counted here and the process lives on, so Form_Load returns and has to
    // report failure.
    EXPECT_FALSE(starting.Form_Load(folder.Copy(L"one.ttf")));
    EXPECT_EQ(SectionValues(), before) << message;
    EXPECT_FALSE(starting.InTray());
  }
  // The counter runs on over both rounds: one end for WM_CLOSE and one for WM_ENDSESSION.
  EXPECT_EQ(end.ends, 2) << "each ended the program";
}

TEST_F(ShellTest, ClosingAtAYieldOfTheStartBeforeTheSectionIsCheckedWritesNothing) {
  Store(L"left_per", L"33");
  Store(L"top_per", L"20");
  Store(L"Form1_Width", L"3000");
  Store(L"sampleCap", L"mine");
  const auto before = SectionValues();
  // A queue of its own lets the test act at a chosen yield of this start.
  EventQueueMemory closing;
  Form1 starting(Platform{fonts, files, store, programs, closing, boxes, codePages}, end,
                 folder.path());
  ASSERT_TRUE(starting.Create());
  // The first yield is the command line's first blank.
  closing.At(1, [&] {
    ::SendMessageW(starting.hwnd(), WM_CLOSE, 0, 0);
    // Thrown after SendMessageW has returned, so the exception unwinds through Form_Load and not
    // through the window procedure and the system's frames.
    throw ProgramEnded{};
  });
  // Two paths are needed: the blank between them makes the yield at which the window is closed.
  EXPECT_THROW(starting.Form_Load(folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf")),
               ProgramEnded);
  EXPECT_EQ(SectionValues(), before);
  EXPECT_EQ(end.ends, 1);
}

TEST_F(ShellTest, ATrayPressDuringTheStartBringsTheWindowOnlyOnceTheStartHasEnded) {
  EventQueueMemory pressing;
  Form1 starting(Platform{fonts, files, store, programs, pressing, boxes, codePages}, end,
                 folder.path());
  ASSERT_TRUE(starting.Create());
  bool shownDuringTheStart = false;
  // Presses the icon at every yield, so that no single moment of the start is singled out.
  pressing.EveryCall([&] {
    ::SendMessageW(starting.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kId, WM_LBUTTONDOWN);
    // Once true it stays true, so a window shown at one yield and hidden again by the next is
    // still noticed.
    shownDuringTheStart = shownDuringTheStart || ::IsWindowVisible(starting.hwnd());
  });
  ASSERT_TRUE(starting.Form_Load(folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf")));
  EXPECT_FALSE(shownDuringTheStart);
  starting.Show(SW_SHOWNORMAL);
  EXPECT_TRUE(::IsWindowVisible(starting.hwnd()));
  starting.Form_Unload();
}

TEST_F(ShellTest, ARestartComesBackWhereTheWindowStoodAlsoWhenClosedMinimized) {
  LoadAndShow();
  ::SetWindowPos(form.hwnd(), nullptr, 300, 200, 260, 190, SWP_NOZORDER);
  // Measured before minimizing, since the rectangle of a minimized window is not the place it
  // returns to.
  const RECT before = Place(form.hwnd());
  ::ShowWindow(form.hwnd(), SW_MINIMIZE);
  // An ordinary minimized window still counts as visible for IsWindowVisible, so false means that
  // it was really hidden.
  EXPECT_FALSE(::IsWindowVisible(form.hwnd())) << "minimized, it hides in the tray";
  // The unload must come before the second form loads, as it stores the place which that form
  // reads.
  form.Form_Unload();

  Form1 again(Platform{fonts, files, store, programs, events, boxes, codePages}, end,
              folder.path());
  ASSERT_TRUE(again.Create());
  ASSERT_TRUE(again.Form_Load(L""));
  const RECT after = Place(again.hwnd());
  // Percentages of the screen come back to within one percent.
  EXPECT_NEAR(after.left, before.left, ::GetSystemMetrics(SM_CXSCREEN) / 100 + 1);
  // On a screen 1080 pixels high the allowance is 1080 / 100 + 1 = 11 pixels.
  EXPECT_NEAR(after.top, before.top, ::GetSystemMetrics(SM_CYSCREEN) / 100 + 1);
  // The size has to come back to the pixel, unlike the position, which may be off by a percent.
  EXPECT_NEAR(after.right - after.left, before.right - before.left, 1);
  EXPECT_NEAR(after.bottom - after.top, before.bottom - before.top, 1);
  again.Form_Unload();
}

TEST_F(ShellTest, ASizeBelowTheSmallestOpensAtTheSmallest) {
  // One value is a number that is too small and the other is no number at all; both must end at
  // the smallest size.
  Store(L"Form1_Width", L"0");
  Store(L"Form1_Height", L"abc");
  LoadAndShow();
  const RECT place = Place(form.hwnd());
  EXPECT_GE(place.right - place.left, ::GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_GE(place.bottom - place.top, ::GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(ShellTest, TheTrayIconBringsTheMinimizedWindowBackOnALeftButtonPress) {
  LoadAndShow();
  EXPECT_TRUE(form.InTray());
  ::ShowWindow(form.hwnd(), SW_MINIMIZE);
  ASSERT_FALSE(::IsWindowVisible(form.hwnd()));

  // The release of the right button opens the icon's menu instead.
  for (UINT ignored : {WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
    ::SendMessageW(form.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kId, ignored);
    // Checked after each message, so a failure names the message that wrongly brought the window
    // back.
    EXPECT_FALSE(::IsWindowVisible(form.hwnd())) << ignored;
  }
  ::SendMessageW(form.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kId, WM_LBUTTONDOWN);
  EXPECT_TRUE(::IsWindowVisible(form.hwnd()));
  // Needed beside the check above, because a window can be visible and still minimized.
  EXPECT_FALSE(::IsIconic(form.hwnd()));
}

// Gives the width in pixels, or 0 for a missing icon. GetIconInfo makes new bitmaps that the
// caller must delete, while the icon stays its owner's. A monochrome icon has no colour bitmap;
// its mask is double in height but not in width, so the width still holds.
int IconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !::GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

TEST_F(ShellTest, TheWindowsIconsHaveTheSizesOfItsDpi) {
  LoadAndShow();
  // Starts away from the usual 96, so that the first round is a real change on a common screen,
  // and ends there. At the standard sizes, 144 DPI asks for icons of 24 and 48 pixels, and 96 for
  // 16 and 32.
  for (const UINT dpi : {144u, 120u, 96u}) {
    RECT place{};
    ::GetWindowRect(form.hwnd(), &place);
    ::SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&place));
    const auto icon = [&](WPARAM which) {
      // Asks the window for the icon it uses now, so an icon left over from the previous DPI would
      // show up by its width.
      return IconSize(reinterpret_cast<HICON>(::SendMessageW(form.hwnd(), WM_GETICON, which, 0)));
    };
    EXPECT_EQ(icon(ICON_SMALL), ::GetSystemMetricsForDpi(SM_CXSMICON, dpi)) << dpi;
    EXPECT_EQ(icon(ICON_BIG), ::GetSystemMetricsForDpi(SM_CXICON, dpi)) << dpi;
  }
  EXPECT_TRUE(form.InTray());
}

TEST_F(ShellTest, TheIconComesBackWhenTheTaskBarIsMadeAgain) {
  LoadAndShow();
  ASSERT_TRUE(form.InTray());
  NOTIFYICONDATAW icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = form.hwnd();
  icon.uID = TrayIcon::kId;
  // Removes the icon behind the form's back; the form gets no word of it until the message below.
  ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &icon)) << "as when Explorer ends";

  ::SendMessageW(form.hwnd(), ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(form.InTray());
  // NIM_MODIFY fails for an icon that does not exist, so this asks the shell and not just the
  // form. No flags are set, so nothing about the icon changes.
  EXPECT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon is there again";
}

TEST_F(ShellTest, TheListAndTheButtonsFollowTheWindowsSize) {
  LoadAndShow();
  // First a larger window, then a small one, so the layout is checked in both directions.
  for (const auto& [width, height] : {std::pair{320, 260}, std::pair{180, 120}}) {
    ::SetWindowPos(form.hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    RECT inner{};
    ::GetClientRect(form.hwnd(), &inner);
    // Gives a control's place in the form's client coordinates, comparable with inner. The
    // rectangle is mapped as two points, its top left and bottom right corners.
    const auto placeIn = [&](Form1::ControlId id) {
      RECT place = Place(form.Control(id));
      ::MapWindowPoints(nullptr, form.hwnd(), reinterpret_cast<POINT*>(&place), 2);
      return place;
    };
    const RECT list = placeIn(Form1::kList4);
    const RECT release = placeIn(Form1::kCommand2);
    const RECT sampleButton = placeIn(Form1::kCommand1);
    EXPECT_EQ(list.right - list.left, inner.right);
    EXPECT_LE(list.bottom, release.top);
    // With a client width of 300 the release button is 177 wide and the sample button 72. The
    // pixel of allowance takes up the rounding.
    EXPECT_NEAR(release.right - release.left, 0.59 * inner.right, 1);
    EXPECT_NEAR(sampleButton.right - sampleButton.left, 0.24 * inner.right, 1);
    EXPECT_EQ(sampleButton.right, inner.right);
    EXPECT_EQ(release.top, sampleButton.top);
    // In the middle of the strip below the list.
    EXPECT_NEAR(release.top - list.bottom, inner.bottom - release.bottom, 1);
  }
}

TEST_F(ShellTest, TheSampleWindowShowsTheCurrentFaceAndTheToggleShowsAndHidesIt) {
  LoadAndShow(folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf"));
  // Rows count from 0: after the start the second file's face is the current one.
  ASSERT_EQ(form.Faces().ListIndex(), 1);
  EXPECT_TRUE(::IsWindowEnabled(form.Control(Form1::kCommand1)));
  EXPECT_EQ(ButtonCaption(), L"+");

  ClickSampleButton();
  ASSERT_TRUE(sample().IsShown());
  EXPECT_EQ(ButtonCaption(), L"-");
  const std::wstring caption = WindowText(sample().hwnd());
  // Cut before the size, which depends on the window's height and is not the matter here.
  EXPECT_EQ(caption.substr(0, caption.find(L" (size ")), L"Mivora Fixture Two");
  // The last 11 characters are three blanks, the seven of the file name and the closing bracket.
  EXPECT_EQ(caption.substr(caption.size() - 11), L"   two.ttf)")
      << ::testing::PrintToString(caption);
  EXPECT_EQ(testing::ControlFontFace(sample().Control(Form3::kLabel1)), L"Mivora Fixture Two");
  EXPECT_EQ(WindowText(sample().Control(Form3::kLabel1)), L"Happy-go-lucky");

  // Another row chosen: the sample follows, the button stays "-".
  ::SendMessageW(form.Control(Form1::kList4), LB_SETSEL, FALSE, -1);
  ::SendMessageW(form.Control(Form1::kList4), LB_SETCARETINDEX, 0, FALSE);
  ::SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kList4, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(form.Control(Form1::kList4)));
  // A list box sends no LBN_SELCHANGE for changes made by message, so the test sent it. All rows
  // were deselected and just the caret moved to row 0: the sample follows the caret, not the
  // selection.
  EXPECT_EQ(testing::ControlFontFace(sample().Control(Form3::kLabel1)), L"Mivora Fixture One");
  EXPECT_EQ(WindowText(sample().hwnd()).substr(0, 25), L"Mivora Fixture One (size ");
  EXPECT_EQ(ButtonCaption(), L"-");

  ClickSampleButton();
  EXPECT_FALSE(sample().IsShown());
  EXPECT_EQ(ButtonCaption(), L"+");
}

TEST_F(ShellTest, AltF4OnTheSampleWindowHidesItAsTheToggleDoesAndKeepsItsTexts) {
  LoadAndShow(folder.Copy(L"one.ttf"));
  ClickSampleButton();
  ASSERT_TRUE(sample().IsShown());
  ::SetForegroundWindow(sample().hwnd());
  ::SetFocus(sample().Control(Form3::kCombo1));
  // Lets the activation and focus messages through first, so that the keys reach the sample
  // window.
  testing::DispatchWaiting();
  testing::PressKeys({VK_MENU, VK_F4});
  // Real key presses come through the message queue, so the hiding has to be waited for.
  EXPECT_TRUE(testing::DispatchUntil([&] { return !sample().IsShown(); }));

  EXPECT_TRUE(sample().IsLoaded()) << "the window lives on";
  EXPECT_EQ(ButtonCaption(), L"+");
  ClickSampleButton();
  EXPECT_TRUE(sample().IsShown()) << "the toggle brings it back";

  ::SendMessageW(sample().hwnd(), WM_CLOSE, 0, 0);  // as another program may ask
  EXPECT_FALSE(sample().IsShown());
  // Copied before the unload, to compare the stored values with what the list held while the form
  // was loaded.
  Rows remembered;
  for (int row = 0; row < sample().ListCount(); ++row) remembered.push_back(sample().List(row));
  // An assertion, because the loop below reads rows 0 to 6 without checking the size.
  ASSERT_EQ(remembered.size(), 7u);
  form.Form_Unload();
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(Stored(L"sampleCombo" + std::to_wstring(row)), remembered[row]) << row;
  }
  EXPECT_TRUE(testing::Contains(remembered, L"お気楽"));
  EXPECT_EQ(Stored(L"sampleCap"), L"Happy-go-lucky");
}

TEST_F(ShellTest, TheSampleWindowIsASizableToolWindowWithoutACloseBox) {
  LoadAndShow();
  // The load has already made the sample window, so its styles and controls can be read while it
  // is hidden.
  const LONG style = ::GetWindowLongW(sample().hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(::GetWindowLongW(sample().hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  SCROLLINFO range{};
  range.cbSize = sizeof range;
  range.fMask = SIF_RANGE | SIF_POS;
  ::GetScrollInfo(sample().Control(Form3::kHScroll1), SB_CTL, &range);
  EXPECT_EQ(range.nMin, 1);
  EXPECT_EQ(range.nMax, 10);
  // The bar's position is the size factor, in tenths: 6 draws at 0.6 of the label's height.
  EXPECT_EQ(range.nPos, 6);
  EXPECT_EQ(testing::ControlFontFace(sample().Control(Form3::kCombo1)), L"ＭＳ Ｐゴシック");
}

TEST_F(ShellTest, TheSampleSizeFollowsTheWindowAndTheScrollBar) {
  LoadAndShow(folder.Copy(L"one.ttf"));
  ClickSampleButton();
  // The outer height less the inner one is the frame's share. With 200 outside and 160 inside, the
  // frame takes 40, and an inner height of 40 needs 80 outside.
  RECT outer = Place(sample().hwnd());
  RECT inner{};
  ::GetClientRect(sample().hwnd(), &inner);
  // An inner height of 40 pixels gives a label of 22 at factor 6: 13.2 points, " 13".
  ::SetWindowPos(sample().hwnd(), nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top - inner.bottom + 40, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FLOAT_EQ(sample().LabelPoints(), 13.2f);
  EXPECT_EQ(WindowText(sample().hwnd()), L"Mivora Fixture One (size  13   one.ttf)");

  ::SendMessageW(sample().hwnd(), WM_HSCROLL, SB_PAGERIGHT,
                 reinterpret_cast<LPARAM>(sample().Control(Form3::kHScroll1)));
  // A page moves the factor by two, from 6 to 8.
  EXPECT_EQ(sample().SizeFactor(), 8);
  // The label is still 22 high: 22 * 0.8 = 17.6 points, and the caption drops the fraction instead
  // of rounding to 18.
  EXPECT_EQ(WindowText(sample().hwnd()), L"Mivora Fixture One (size  17   one.ttf)");
}

TEST_F(ShellTest, ATypedSampleTextIsRememberedWhenTheFieldLosesTheFocus) {
  LoadAndShow();
  sample().SetText(L"新しい見本");
  ::SendMessageW(sample().hwnd(), WM_COMMAND, MAKEWPARAM(Form3::kCombo1, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(sample().Control(Form3::kCombo1)));
  // Losing the focus puts the text at the top and moves the others down; the seventh row falls
  // out, so the count stays.
  EXPECT_EQ(sample().List(0), L"新しい見本");
  EXPECT_EQ(sample().ListCount(), 7);
  EXPECT_EQ(sample().List(6), L" ") << "the oldest went";

  form.Form_Unload();
  // The row number in the value's name is the place in the list, so the newest text is stored
  // under 0.
  EXPECT_EQ(Stored(L"sampleCombo0"), L"新しい見本");
  EXPECT_EQ(Stored(L"sampleCap"), L"新しい見本");
}

TEST_F(ShellTest, MinimizingPutsTheSampleAndTheErrorListAway) {
  // The second file is no font, so its failure brings up the error list that has to be put away
  // later.
  LoadAndShow(folder.Copy(L"one.ttf") + L" " + folder.Copy(L"not-a-font.ttf"));
  form.Faces().SetListIndex(0);
  form.List4_Click();
  ClickSampleButton();
  ASSERT_TRUE(sample().IsShown());
  // Both windows must be up before minimizing, or their absence afterwards would prove nothing.
  ASSERT_TRUE(::IsWindowVisible(form.form4().hwnd()));

  ::ShowWindow(form.hwnd(), SW_MINIMIZE);
  EXPECT_FALSE(sample().IsShown());
  EXPECT_EQ(ButtonCaption(), L"+");
  EXPECT_FALSE(::IsWindowVisible(form.form4().hwnd()));

  ::SendMessageW(form.hwnd(), TrayIcon::kCallbackMessage, TrayIcon::kId, WM_LBUTTONDOWN);
  EXPECT_FALSE(sample().IsShown()) << "restoring brings neither back";
  EXPECT_FALSE(::IsWindowVisible(form.form4().hwnd()));
}

TEST_F(ShellTest, ReleasingTheLastFaceDisablesTheToggleAndHidesTheSample) {
  LoadAndShow(folder.Copy(L"one.ttf"));
  ClickSampleButton();
  ASSERT_TRUE(sample().IsShown());
  ::SendMessageW(form.Control(Form1::kList4), LB_SETSEL, TRUE, 0);
  ::SendMessageW(form.Control(Form1::kCommand2), BM_CLICK, 0, 0);
  // The one loaded file gave the one row, so its release leaves no face to draw a sample with.
  EXPECT_FALSE(sample().IsShown());
  EXPECT_FALSE(::IsWindowEnabled(form.Control(Form1::kCommand1)));
}

}  // namespace
}  // namespace mivora
