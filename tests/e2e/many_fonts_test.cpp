// What a user with hundreds of fonts works with, on the real mivtray.exe with
// real keys and pointer: finding a face by typing, a row's tooltip, the tray
// icon's menu and tip, the set loaded again at the next start, and the error
// list by keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32/ole_session.h"
#include "file_drag.h"
#include "list_driving_fixture.h"
#include "mivtray/kept_set/kept_set_file.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using testing::WaitUntil;
using Mivtray = mivtray::Form1;
using Rows = std::vector<std::wstring>;

class ManyFontsTest : public testing::ListDrivingTest {
 protected:
  void SetUp() override {
    ListDrivingTest::SetUp();
    mivtray::KeptSetFile::Remove();
  }
  void TearDown() override {
    mivtray::KeptSetFile::Remove();
    ListDrivingTest::TearDown();
  }

  // Chooses 全て解除 in the tray icon's menu; its question, in front, once it shows.
  HWND AskToReleaseAll(RunningProgram& mivtray, HWND form) {
    if (!OpenTrayMenu(form)) return nullptr;
    testing::PressKeys({'R'});
    HWND box = mivtray.WaitForWindow(L"#32770", L"Mivora");
    if (!box) return nullptr;
    EXPECT_EQ(::GetWindow(box, GW_OWNER), form) << "the question is the main window's";
    BringToFront(box);
    return box;
  }
  // The tray's only icon: the last place at the right end of the task bar.
  static POINT TrayIconPoint() {
    HWND bar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT place{};
    ::GetWindowRect(bar, &place);
    const int size = place.bottom - place.top;
    return {place.right - size / 2, place.top + size / 2};
  }
  // The tip of the tray icon, as the pointer resting on it shows it.
  static std::wstring TrayTip(const std::wstring& expected) {
    testing::PointerTo({TrayIconPoint().x - 40, TrayIconPoint().y});
    ::Sleep(300);
    testing::PointerTo(TrayIconPoint());
    HWND bar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    return ShownTip(ProcessOf(bar), expected);
  }
  // Opens the tray icon's menu with a right click, as a user does; the menu
  // once its owner's thread tracks it and takes keys and clicks.
  static HWND OpenTrayMenu(HWND owner) {
    testing::ClickAt(TrayIconPoint(), /*right=*/true);
    HWND menu = nullptr;
    WaitUntil(
        [&] {
          menu = ShownMenu();
          return menu && (Input(owner).flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE));
        },
        5000);
    return menu;
  }
  // Copies of one.ttf, two.ttf and trio.ttc on a command line: the rows One,
  // Two, Trio A, Trio B, Trio C.
  std::wstring FiveFaces() {
    return folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf") + L" " +
           folder.Copy(L"trio.ttc");
  }
};

TEST_F(ManyFontsTest, TypingFindsAFaceAsAClickWouldAndAHeldDeleteReleasesOnce) {
  RunningProgram mivtray(Install(L"mivtray.exe"), FiveFaces());
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(testing::ListRows(list),
            (Rows{L"Mivora Fixture One", L"Mivora Fixture Two", L"Mivora Fixture Trio A",
                  L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}));
  ASSERT_TRUE(SettleInFront(form));

  // From the newest row on, round from the top, whatever the case.
  testing::TypeText(L"MIVORA FIXTURE TW");
  EXPECT_TRUE(OnlyRowChosen(list, 1));
  HWND sample = mivtray.WaitForWindow(L"MivoraForm3", L"", /*visible=*/false, 3000);
  ASSERT_NE(sample, nullptr);
  EXPECT_NE(testing::WindowText(sample).find(L"two.ttf"), std::wstring::npos)
      << "the sample follows, as after a click";

  ::Sleep(1300);  // a new prefix
  testing::TypeText(L"mivora fixture trio b");
  EXPECT_TRUE(OnlyRowChosen(list, 3));

  // An input method's text comes as its own characters.
  ::Sleep(1300);
  for (wchar_t c : std::wstring(L"Mivora Fixture O")) ::PostMessageW(list, WM_IME_CHAR, c, 1);
  EXPECT_TRUE(OnlyRowChosen(list, 0));
  ::Sleep(1300);
  testing::TypeText(L"zz");
  ::Sleep(300);
  EXPECT_TRUE(OnlyRowChosen(list, 0)) << "nothing begins so: the row stays";

  // Held down, Delete repeats; only its press releases, one.ttf's face alone.
  testing::HoldKey(VK_DELETE, 8);
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 4; }, 3000));
  ::Sleep(1000);
  EXPECT_EQ(RowCount(list), 4);
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// A user chooses a row, drags another font onto the list from another
// program and presses Delete: the row chosen before is chosen no more, and
// Delete takes the newest face's row, the one now shown chosen.
TEST_F(ManyFontsTest, ADeleteAfterADropTakesTheNewestRowNotOneChosenBefore) {
  RunningProgram mivtray(Install(L"mivtray.exe"),
                         folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(RowCount(list), 2);
  ASSERT_TRUE(SettleInFront(form));
  testing::ClickAt(RowPoint(list, 0));
  ASSERT_TRUE(OnlyRowChosen(list, 0));

  win32::OleSession ole;
  ASSERT_TRUE(testing::DragFilesTo({folder.Copy(L"jp.ttf")}, RowPoint(list, 1)));
  ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 3; }, 10000));
  EXPECT_TRUE(OnlyRowChosen(list, 2));
  BringToFront(form);
  ASSERT_TRUE(WaitUntil([&] { return Input(form).hwndFocus == list; }, 3000));
  testing::PressKeys({VK_DELETE});
  ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 2; }, 5000));
  EXPECT_EQ(testing::ListRows(list), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ManyFontsTest, ARowsTooltipTellsItsFaceAndWhereItsFileCameFrom) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring archive = folder.Copy(L"sample.zip");
  const std::wstring longName = folder.Copy(L"long-name.ttf");
  Store(L"Form1_Height", L"3000");  // room below the rows, for the list's own hint
  RunningProgram mivtray(Install(L"mivtray.exe"), one + L" " + archive + L" " + longName);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  const std::wstring family = L"Mivora Fixture Name Longer Than A Face Holds";
  ASSERT_EQ(testing::ListRows(list), (Rows{L"Mivora Fixture One", L"Mivora Fixture Zipped Deep",
                                           L"Mivora Fixture Zipped", family.substr(0, 31)}));
  ASSERT_TRUE(SettleInFront(form));
  const DWORD process = mivtray.Id();

  const std::wstring first = L"Mivora Fixture One\r\n" + one;
  RestPointerOn(list, RowPoint(list, 0));
  EXPECT_EQ(ShownTip(process, first), first);
  const std::wstring extracted =
      L"Mivora Fixture Zipped Deep\r\n" + archive + L" の中の sub\\zipped-deep.ttf";
  RestPointerOn(list, RowPoint(list, 1));
  EXPECT_EQ(ShownTip(process, extracted), extracted);
  // A name the font table cut says so, with the file's whole one.
  const std::wstring cut = family.substr(0, 31) +
                           L"\r\n（書体名は 31 文字までなので切れています。ファイルでは「" +
                           family + L"」）\r\n" + longName;
  RestPointerOn(list, RowPoint(list, 3));
  EXPECT_EQ(ShownTip(process, cut), cut);
  // Below the last row, the list's own hint.
  RECT inner{};
  ::GetClientRect(list, &inner);
  POINT empty{inner.right / 2, inner.bottom - 4};
  ::ClientToScreen(list, &empty);
  RestPointerOn(list, empty);
  const std::wstring hint = L"ここにドラッグ＆ドロップしてください";
  EXPECT_EQ(ShownTip(process, hint), hint);
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ManyFontsTest, TheTrayIconsMenuShowsReleasesAndEndsAndItsTipCounts) {
  RunningProgram mivtray(Install(L"mivtray.exe"),
                         folder.Copy(L"one.ttf") + L" " + folder.Copy(L"trio.ttc"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(RowCount(list), 4);
  EXPECT_EQ(TrayTip(L"Mivora - 4書体 / 2ファイル"), L"Mivora - 4書体 / 2ファイル");

  // A click elsewhere closes the menu, as tray menus close.
  ASSERT_NE(OpenTrayMenu(form), nullptr);
  testing::ClickAt({640, 300});
  EXPECT_TRUE(WaitUntil([&] { return ShownMenu() == nullptr; }, 3000));

  // 表示 brings the minimized window back.
  ::PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(form); }, 5000));
  ASSERT_NE(OpenTrayMenu(form), nullptr);
  testing::PressKeys({'S'});
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(form) && !::IsIconic(form); }, 5000));

  // 全て解除 asks first: No is the default, and Esc is no Yes either.
  for (const WORD answer : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
    HWND box = AskToReleaseAll(mivtray, form);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(BoxText(box).find(L"4 書体 / 2 ファイル"), std::wstring::npos) << BoxText(box);
    testing::PressKeys({answer});
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 5000));
    EXPECT_EQ(RowCount(list), 4) << "nothing released on " << answer;
  }
  // Yes releases every file; the tip follows.
  HWND box = AskToReleaseAll(mivtray, form);
  ASSERT_NE(box, nullptr);
  testing::PressKeys({'Y'});
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 0; }, 5000));
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture Trio B"));
  EXPECT_EQ(TrayTip(L"MIVORA"), L"MIVORA");

  // 終了 ends the program as its window's close does: everything released.
  RunningProgram later(folder.path() + L"\\mivtray.exe", folder.Copy(L"two.ttf"));
  EXPECT_TRUE(later.WaitForEnd(15000));
  ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 1; }, 10000));
  ASSERT_NE(OpenTrayMenu(form), nullptr);
  testing::PressKeys({'X'});
  DWORD code = 1;
  EXPECT_TRUE(mivtray.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture Two"));
  EXPECT_EQ(Stored(L"left_per").has_value(), true) << "the state was saved";
}

// A close that arrives while the tray menu is open ends the program as any
// close does; the menu's choice, if any, comes to nothing.
TEST_F(ManyFontsTest, ACloseWhileTheTrayMenuIsOpenEndsTheProgramAndReleasesEverything) {
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"two.ttf"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(OpenTrayMenu(form), nullptr);
  ::PostMessageW(form, WM_CLOSE, 0, 0);
  DWORD code = 1;
  EXPECT_TRUE(mivtray.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture Two"));
}

TEST_F(ManyFontsTest, TheTickedSetLoadsAgainAtTheNextStartOnceTheWindowShows) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring trio = folder.Copy(L"trio.ttc");
  const std::wstring archive = folder.Copy(L"sample.zip");
  const std::wstring saved = mivtray::KeptSetFile::Path();
  const std::string kept = Narrow(trio + L"\r\n" + archive + L"\r\n" + one + L"\r\n");
  {
    RunningProgram first(Install(L"mivtray.exe"), trio + L" " + archive + L" " + one);
    HWND form = StartAndWait(first);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    ASSERT_EQ(RowCount(list), 6);
    // The list's menu by keyboard; its new last item by its letter.
    ASSERT_TRUE(SettleInFront(form));
    testing::PressKeys({VK_SHIFT, VK_F10});
    ASSERT_TRUE(WaitUntil([&] { return ShownMenu() != nullptr; }, 3000));
    testing::PressKeys({'N'});
    EXPECT_TRUE(WaitUntil([&] { return Stored(L"ReloadLast") == L"1"; }, 3000));
    EXPECT_TRUE(CloseAndWait(first, form));
  }
  EXPECT_EQ(FileText(saved), kept) << "each file once, in row order, the archive for what it gave";

  // A file of the set that is away is reported and stays in the set; the
  // set loads after the command line's files, once the window shows.
  const std::wstring aside = one + L".aside";
  ::MoveFileW(one.c_str(), aside.c_str());
  {
    RunningProgram second(folder.path() + L"\\mivtray.exe", folder.Copy(L"two.ttf"));
    HWND form = StartAndWait(second);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 6; }, 10000));
    EXPECT_EQ(
        testing::ListRows(list),
        (Rows{L"Mivora Fixture Two", L"Mivora Fixture Trio A", L"Mivora Fixture Trio B",
              L"Mivora Fixture Trio C", L"Mivora Fixture Zipped Deep", L"Mivora Fixture Zipped"}));
    HWND errors = second.WaitForWindow(L"MivoraForm4", L"エラーリスト", true, 3000);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(testing::ListRows(::GetDlgItem(errors, mivtray::Form4::kList1)),
              (Rows{L"one.ttf（次回も読み込みます）"}));
    // A later start hands its (empty) command line over, answered before it
    // ends; the set is not loaded again.
    RunningProgram later(folder.path() + L"\\mivtray.exe", L"");
    EXPECT_TRUE(later.WaitForEnd(15000));
    EXPECT_EQ(RowCount(list), 6);
    EXPECT_TRUE(CloseAndWait(second, form));
  }
  const std::wstring two = folder.path() + L"\\two.ttf";
  EXPECT_EQ(FileText(saved), kept + Narrow(two + L"\r\n")) << "one.ttf kept in its place";

  // Back again, it loads; unticked, the next end removes the set.
  ::MoveFileW(aside.c_str(), one.c_str());
  {
    RunningProgram third(folder.path() + L"\\mivtray.exe", L"");
    HWND form = StartAndWait(third);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 7; }, 10000));
    ::PostMessageW(form, WM_COMMAND, Mivtray::kReloadLast, 0);
    EXPECT_TRUE(WaitUntil([&] { return Stored(L"ReloadLast") == L"0"; }, 3000));
    EXPECT_TRUE(CloseAndWait(third, form));
  }
  EXPECT_EQ(FileText(saved), "(none)");
}

// A set of 20,000 files that are away (a share not mounted at log-on): the
// window shows at once, the set loads behind it, and a close part-way keeps
// the set whole.
TEST_F(ManyFontsTest, AStartWithTwentyThousandFilesAwayShowsAtOnceAndAClosePartWayKeepsThemAll) {
  std::string kept;
  for (int line = 0; line < 20000; ++line) {
    kept += "\\\\fileserver\\fonts\\family" + std::to_string(line) + ".ttf\r\n";
  }
  kept += Narrow(folder.Copy(L"one.ttf")) + "\r\n";
  Store(L"ReloadLast", L"1");
  ASSERT_TRUE(mivtray::KeptSetFile::Write(kept));
  for (const bool closePartWay : {false, true}) {
    RunningProgram mivtray(Install(L"mivtray.exe"), L"");
    HWND form = StartAndWait(mivtray);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト", true, 10000);
    ASSERT_NE(errors, nullptr);
    HWND rows = ::GetDlgItem(errors, mivtray::Form4::kList1);
    if (closePartWay) {
      ASSERT_TRUE(WaitUntil([&] { return RowCount(rows) >= 1000; }, 60000));
      EXPECT_LT(RowCount(rows), 20000) << "still loading";
    } else {
      EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 1; }, 100000));
      EXPECT_EQ(RowCount(rows), 20000);
    }
    EXPECT_TRUE(CloseAndWait(mivtray, form));
    EXPECT_EQ(FileText(mivtray::KeptSetFile::Path()), kept);
  }
}

TEST_F(ManyFontsTest, F6GoesRoundTheShownWindowsAndEscOnTheErrorListGivesBackTheMainWindow) {
  RunningProgram mivtray(Install(L"mivtray.exe"),
                         folder.Copy(L"one.ttf") + L" " + folder.Copy(L"not-a-font.ttf"));
  HWND form = StartAndWait(mivtray);
  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_F6});
  EXPECT_TRUE(IsActive(errors));
  testing::PressKeys({VK_F6});
  EXPECT_TRUE(IsActive(form)) << "the sample window is hidden: back to the main window";

  // With the sample window shown: main window, error list, sample window.
  ::PostMessageW(form, WM_COMMAND, MAKEWPARAM(Mivtray::kCommand1, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(form, Mivtray::kCommand1)));
  HWND sample = mivtray.WaitForWindow(L"MivoraForm3");
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(SettleInFront(form)) << "the sample window took the activation as it showed";
  testing::PressKeys({VK_F6});
  ASSERT_TRUE(IsActive(errors));
  testing::PressKeys({VK_F6});
  EXPECT_TRUE(IsActive(sample));
  testing::PressKeys({VK_F6});
  EXPECT_TRUE(IsActive(form));
  testing::PressKeys({VK_SHIFT, VK_F6});
  EXPECT_TRUE(IsActive(sample)) << "Shift+F6 goes back";

  ASSERT_TRUE(SettleInFront(errors));
  testing::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(errors); }, 3000));
  EXPECT_TRUE(IsActive(form));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ManyFontsTest, CtrlFFindsRowsHoldingTheTextAndF3GoesOnFromTheList) {
  RunningProgram mivtray(Install(L"mivtray.exe"), FiveFaces());
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(RowCount(list), 5);  // One, Two, Trio A, Trio B, Trio C: the last is current
  ASSERT_TRUE(SettleInFront(form));

  testing::PressKeys({VK_CONTROL, 'F'});
  HWND box = FindBoxOf(form);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsActive(box));
  testing::TypeText(L"TRIO");
  EXPECT_TRUE(WaitUntil([&] { return testing::WindowText(box) == L"検索 - 3件"; }, 3000))
      << testing::WindowText(box);
  testing::PressKeys({VK_RETURN});
  EXPECT_TRUE(OnlyRowChosen(list, 2)) << "from the current row on, round from the top";
  testing::PressKeys({VK_RETURN});
  EXPECT_TRUE(OnlyRowChosen(list, 3));

  // Esc gives the list back; F3 and Shift+F3 go on from there.
  testing::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return Input(form).hwndFocus == list; }, 3000));
  testing::PressKeys({VK_F3});
  EXPECT_TRUE(OnlyRowChosen(list, 4));
  testing::PressKeys({VK_SHIFT, VK_F3});
  EXPECT_TRUE(OnlyRowChosen(list, 3));
  testing::PressKeys({VK_SHIFT, VK_F3});
  testing::PressKeys({VK_SHIFT, VK_F3});
  EXPECT_TRUE(OnlyRowChosen(list, 4)) << "backwards round past the top";

  // Inside names too; a text found nowhere chooses nothing.
  testing::PressKeys({VK_CONTROL, 'F'});
  box = FindBoxOf(form);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(IsActive(box));
  testing::PressKeys({VK_CONTROL, 'A'});
  testing::TypeText(L"xture tw");
  EXPECT_TRUE(WaitUntil([&] { return testing::WindowText(box) == L"検索 - 1件"; }, 3000));
  testing::PressKeys({VK_RETURN});
  EXPECT_TRUE(OnlyRowChosen(list, 1));
  testing::TypeText(L"z");
  EXPECT_TRUE(WaitUntil([&] { return testing::WindowText(box) == L"検索 - 該当なし"; }, 3000));
  testing::PressKeys({VK_RETURN});
  testing::PressKeys({VK_ESCAPE});
  // Keys are taken in their order: once Esc closed the box, Enter was taken.
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  EXPECT_TRUE(OnlyRowChosen(list, 1));

  // What was typed last is what F3 looks for, also when the box was left with Esc.
  testing::PressKeys({VK_CONTROL, 'F'});
  box = FindBoxOf(form);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(IsActive(box));
  testing::PressKeys({VK_CONTROL, 'A'});
  testing::TypeText(L"trio c");
  EXPECT_TRUE(WaitUntil([&] { return testing::WindowText(box) == L"検索 - 1件"; }, 3000));
  testing::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  testing::PressKeys({VK_F3});
  EXPECT_TRUE(OnlyRowChosen(list, 4));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// After 解除 the focus is the list's: a blank or a letter typed next finds a
// face and never presses 解除 again.
TEST_F(ManyFontsTest, ABlankTypedAfterReleasePressesNothing) {
  RunningProgram mivtray(Install(L"mivtray.exe"), FiveFaces());
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  HWND release = ::GetDlgItem(form, Mivtray::kCommand2);
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_END});
  ASSERT_TRUE(OnlyRowChosen(list, 4));
  testing::PressKeys({VK_TAB});
  ASSERT_TRUE(WaitUntil([&] { return Input(form).hwndFocus == release; }, 3000));
  testing::PressKeys({VK_SPACE});
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 2; }, 3000)) << "trio.ttc went";
  EXPECT_TRUE(WaitUntil([&] { return Input(form).hwndFocus == list; }, 3000));
  testing::TypeText(L"mivora fixture o");
  EXPECT_TRUE(OnlyRowChosen(list, 0)) << "the blank was part of the name typed";
  EXPECT_EQ(RowCount(list), 2);

  // Clicked, too.
  RECT place{};
  ::GetWindowRect(release, &place);
  testing::ClickAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 1; }, 3000)) << "one.ttf went";
  EXPECT_TRUE(WaitUntil([&] { return Input(form).hwndFocus == list; }, 3000));
  testing::PressKeys({VK_SPACE});
  testing::PressKeys({VK_CONTROL, 'A'});
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) == 1; }, 3000));
  EXPECT_EQ(RowCount(list), 1) << "the blank before Ctrl+A released nothing";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// Rows that move under a resting pointer take the tooltip with them: it never
// names a row that is no longer under the pointer.
TEST_F(ManyFontsTest, TheTooltipFollowsRowsThatMoveUnderARestingPointer) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring two = folder.Copy(L"two.ttf");
  RunningProgram mivtray(Install(L"mivtray.exe"), one);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_TRUE(SettleInFront(form));
  const DWORD process = mivtray.Id();
  const auto tipShows = [&](const std::wstring& text) {
    HWND tip = VisibleTip(process);
    return tip && TipText(tip) == text;
  };

  // A hand-over appends a row under the pointer, where the hint was. (The
  // pointer rests where no tip was shown: a tip lies below its pointer.)
  POINT below = RowPoint(list, 0);
  below.y += static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  RestPointerOn(list, below);
  const std::wstring hint = L"ここにドラッグ＆ドロップしてください";
  ASSERT_EQ(ShownTip(process, hint), hint);
  RunningProgram later(folder.path() + L"\\mivtray.exe", two);
  ASSERT_TRUE(later.WaitForEnd(15000));
  ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 2; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return !tipShows(hint); }, 3000))
      << "the hint went with the empty place";
  const std::wstring second = L"Mivora Fixture Two\r\n" + two;
  testing::PointerTo({below.x + 2, below.y});
  EXPECT_TRUE(WaitUntil([&] { return tipShows(second); }, 5000))
      << "resting again, the new row's tip";

  // Released from the keyboard, the row under the pointer is two.ttf's.
  RestPointerOn(list, RowPoint(list, 0));
  const std::wstring first = L"Mivora Fixture One\r\n" + one;
  ASSERT_EQ(ShownTip(process, first), first);
  testing::PressKeys({VK_HOME});
  testing::PressKeys({VK_DELETE});
  ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 1; }, 3000));
  EXPECT_TRUE(WaitUntil(
      [&] {
        HWND tip = VisibleTip(process);
        return !tip || TipText(tip) == second;
      },
      3000))
      << "the tip of one.ttf went";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// Esc on the sample hides it and gives the front to the main window, also
// while the error list is shown.
TEST_F(ManyFontsTest, EscOnTheSampleGivesTheFrontToTheMainWindowWithTheErrorListShown) {
  RunningProgram mivtray(Install(L"mivtray.exe"),
                         folder.Copy(L"one.ttf") + L" " + folder.Copy(L"not-a-font.ttf"));
  HWND form = StartAndWait(mivtray);
  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  HWND plus = ::GetDlgItem(form, Mivtray::kCommand1);
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_HOME});
  ASSERT_TRUE(OnlyRowChosen(::GetDlgItem(form, Mivtray::kList4), 0));
  ASSERT_TRUE(::IsWindowEnabled(plus));
  for (int presses = 0; presses < 3 && Input(form).hwndFocus != plus; ++presses) {
    const HWND before = Input(form).hwndFocus;
    testing::PressKeys({VK_TAB});
    WaitUntil([&] { return Input(form).hwndFocus != before; }, 3000);
  }
  ASSERT_EQ(Input(form).hwndFocus, plus);
  testing::PressKeys({VK_SPACE});
  HWND sample = mivtray.WaitForWindow(L"MivoraForm3");
  ASSERT_NE(sample, nullptr);
  ASSERT_TRUE(SettleInFront(sample));
  testing::PressKeys({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(sample); }, 3000));
  EXPECT_TRUE(IsActive(form));
  EXPECT_TRUE(::IsWindowVisible(errors));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// The sample window opens beside the main window, not over it, and is the
// main window's: a click on the main window leaves the sample in front.
TEST_F(ManyFontsTest, TheSampleOpensBesideTheMainWindowAndStaysInFrontOfIt) {
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"one.ttf"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(SettleInFront(form));
  RECT plus{};
  ::GetWindowRect(::GetDlgItem(form, Mivtray::kCommand1), &plus);
  testing::ClickAt({(plus.left + plus.right) / 2, (plus.top + plus.bottom) / 2});
  HWND sample = mivtray.WaitForWindow(L"MivoraForm3");
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(::GetWindow(sample, GW_OWNER), form);
  RECT main{}, beside{}, both{};
  ::GetWindowRect(form, &main);
  ::GetWindowRect(sample, &beside);
  EXPECT_FALSE(::IntersectRect(&both, &main, &beside)) << "not over the main window";

  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  testing::ClickAt(RowPoint(list, 0));
  ASSERT_TRUE(IsActive(form));
  bool inFront = false;
  for (HWND below = ::GetWindow(sample, GW_HWNDNEXT); below && !inFront;
       below = ::GetWindow(below, GW_HWNDNEXT)) {
    inFront = below == form;
  }
  EXPECT_TRUE(inFront) << "the sample stays in front of the main window";
  EXPECT_TRUE(::IsWindowVisible(sample));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(ManyFontsTest, AnErrorRowsTooltipGivesItsWholePathAndItsReason) {
  const std::wstring refused = folder.Copy(L"not-a-font.ttf");
  RunningProgram mivtray(Install(L"mivtray.exe"), refused);
  HWND form = StartAndWait(mivtray);
  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  ASSERT_TRUE(SettleInFront(errors));
  HWND rows = ::GetDlgItem(errors, mivtray::Form4::kList1);
  RestPointerOn(rows, RowPoint(rows, 0));
  std::wstring reason = testing::WindowText(::GetDlgItem(errors, mivtray::Form4::kCommand1));
  std::erase(reason, L'\r');  // on one line: the button breaks it where it must
  const std::wstring expected = refused + L"\r\n" + reason;
  EXPECT_EQ(ShownTip(mivtray.Id(), expected), expected);
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

}  // namespace
}  // namespace mivora
