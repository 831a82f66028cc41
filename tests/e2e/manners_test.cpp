// What every Windows user expects of the real programs, with real keys: the
// focus, Tab, Enter, Esc and the menu key, message boxes over their window, and
// one running mivtray.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "common/win32/file_system_win32.h"
#include "programs_fixture.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using testing::WaitUntil;
using Mivtray = mivtray::Form1;
using Mivconf = mivconf::Form1;
using Rows = std::vector<std::wstring>;

class MannersTest : public testing::ProgramsTest {
 protected:
  static HWND Focus(HWND window) { return Input(window).hwndFocus; }
  // Presses the keys and gives the program a moment to take them.
  static void Press(std::initializer_list<WORD> keys) {
    testing::PressKeys(keys);
    ::Sleep(300);
  }
  static bool FocusBecomes(HWND window, HWND expected) {
    return WaitUntil([&] { return Focus(window) == expected; }, 3000);
  }
  static int RowCount(HWND list) {
    return static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  }
  static HWND ShownMenu() { return ::FindWindowW(L"#32768", nullptr); }
};

TEST_F(MannersTest, TheMainWindowWorksFromTheKeyboard) {
  RunningProgram mivtray(
      Install(L"mivtray.exe"),
      folder.Copy(L"one.ttf") + L" " + folder.Copy(L"two.ttf") + L" " + folder.Copy(L"trio.ttc"));
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  HWND release = ::GetDlgItem(form, Mivtray::kCommand2);
  HWND sample = ::GetDlgItem(form, Mivtray::kCommand1);
  ASSERT_EQ(RowCount(list), 5);
  BringToFront(form);
  EXPECT_TRUE(FocusBecomes(form, list)) << "the list has the focus at start";

  Press({VK_TAB});
  EXPECT_TRUE(FocusBecomes(form, release));
  Press({VK_TAB});
  EXPECT_TRUE(FocusBecomes(form, sample)) << "+ is enabled: the newest face is current";
  Press({VK_TAB});
  EXPECT_TRUE(FocusBecomes(form, list));
  Press({VK_SHIFT, VK_TAB});
  EXPECT_TRUE(FocusBecomes(form, sample));
  Press({VK_SHIFT, VK_TAB});
  Press({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(FocusBecomes(form, list));

  Press({VK_CONTROL, 'A'});
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) == 5; }, 3000))
      << "Ctrl+A selects every row";
  Press({VK_HOME});
  ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) == 1; }, 3000));
  Press({VK_DELETE});
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 4; }, 3000)) << "Delete releases one.ttf";

  // Enter on the focused release button presses it.
  Press({VK_HOME});
  Press({VK_TAB});
  ASSERT_TRUE(FocusBecomes(form, release));
  Press({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 3; }, 3000)) << "two.ttf went";

  // The menu key opens the list's menu wherever the focus is; Esc closes it.
  Press({VK_APPS});
  EXPECT_TRUE(WaitUntil([&] { return ShownMenu() && ::IsWindowVisible(ShownMenu()); }, 3000));
  Press({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !ShownMenu() || !::IsWindowVisible(ShownMenu()); }, 3000));
  Press({VK_SHIFT, VK_F10});
  EXPECT_TRUE(WaitUntil([&] { return ShownMenu() && ::IsWindowVisible(ShownMenu()); }, 3000))
      << "Shift+F10 too";
  Press({VK_ESCAPE});
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(MannersTest, MivconfWorksFromTheKeyboardAndEscOnItsQuestionWritesNothing) {
  RunningProgram mivconf(Install(L"mivconf.exe"), L"");
  HWND dialog = mivconf.WaitForWindow(L"MivconfForm1", L"Mivora 設定");
  ASSERT_NE(dialog, nullptr);
  HWND path = ::GetDlgItem(dialog, Mivconf::kText1);
  BringToFront(dialog);
  EXPECT_TRUE(FocusBecomes(dialog, path)) << "the focus starts in the path field";

  // Every control in turn, and round.
  for (int id : {Mivconf::kText2, Mivconf::kCommand3, Mivconf::kCommand2}) {
    Press({VK_TAB});
    EXPECT_TRUE(FocusBecomes(dialog, ::GetDlgItem(dialog, id))) << id;
  }
  Press({VK_TAB});
  HWND combo = ::GetDlgItem(dialog, Mivconf::kCombo1);
  EXPECT_TRUE(WaitUntil(
      [&] { return ::GetParent(Focus(dialog)) == combo || Focus(dialog) == combo; }, 3000))
      << "the preset choice";
  Press({VK_TAB});
  EXPECT_TRUE(FocusBecomes(dialog, path));
  // Tabbed into, the field has its whole text chosen: what is typed replaces
  // it. (A control of another program gives its text to WM_GETTEXT only.)
  const auto pathText = [&] {
    wchar_t got[64] = {};
    ::SendMessageW(path, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(got));
    return std::wstring(got);
  };
  EXPECT_TRUE(WaitUntil(
      [&] {
        const LRESULT chosen = ::SendMessageW(path, EM_GETSEL, 0, 0);
        return LOWORD(chosen) == 0 && HIWORD(chosen) == pathText().size();
      },
      3000));
  testing::TypeText(L"C:\\typed.exe");
  EXPECT_TRUE(WaitUntil([&] { return pathText() == L"C:\\typed.exe"; }, 3000)) << pathText();
  EXPECT_EQ(::GetWindowLongW(::GetDlgItem(dialog, Mivconf::kCommand2), GWL_STYLE) & BS_TYPEMASK,
            BS_DEFPUSHBUTTON)
      << "書き込む is drawn as the default button";

  ::SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\nowhere\\x.exe"));
  Press({VK_SHIFT, VK_TAB});  // back round, past the preset choice, to the write button
  Press({VK_SHIFT, VK_TAB});
  ASSERT_TRUE(FocusBecomes(dialog, ::GetDlgItem(dialog, Mivconf::kCommand2)));
  Press({VK_SPACE});
  HWND box = mivconf.WaitForWindow(L"#32770", L"確認");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(::GetWindow(box, GW_OWNER), dialog) << "the question belongs to the dialog";
  BringToFront(box);
  Press({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  EXPECT_EQ(Stored(L"DecodeSoftPATH"), std::nullopt) << "Esc is not a Yes";
  EXPECT_TRUE(WaitUntil([&] { return Input(dialog).hwndActive == dialog; }, 3000))
      << "the dialog has the focus back";

  // The help window: its text scrolls with the keys, and Esc closes it.
  ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(Mivconf::kCommand3, BN_CLICKED), 0);
  HWND help = mivconf.WaitForWindow(L"MivconfForm2", L"説明");
  ASSERT_NE(help, nullptr);
  BringToFront(help);
  HWND text = ::GetDlgItem(help, mivconf::Form2::kText1);
  EXPECT_TRUE(FocusBecomes(help, text));
  Press({VK_CONTROL, VK_END});
  EXPECT_TRUE(
      WaitUntil([&] { return ::SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }, 3000));
  Press({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(help); }, 3000));

  BringToFront(dialog);
  Press({VK_ESCAPE});
  DWORD code = 1;
  EXPECT_TRUE(mivconf.WaitForEnd(10000, &code)) << "Esc closes the dialog as its close box";
  EXPECT_EQ(code, 0u);
}

TEST_F(MannersTest, TheErrorListExplainsFromTheKeyboardInABoxOfItsOwn) {
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"not-a-font.ttf"));
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  HWND errors = mivtray.WaitForWindow(L"MivoraForm4", L"エラーリスト");
  ASSERT_NE(errors, nullptr);
  // Shown during the load, the error list gives the front to the main window once that shows.
  BringToFront(form);
  BringToFront(errors);
  ASSERT_TRUE(FocusBecomes(errors, ::GetDlgItem(errors, mivtray::Form4::kList1)));
  Press({VK_TAB});
  EXPECT_TRUE(FocusBecomes(errors, ::GetDlgItem(errors, mivtray::Form4::kCommand1)));
  Press({VK_RETURN});
  HWND box = mivtray.WaitForWindow(L"#32770", L"not-a-font.ttf");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(::GetWindow(box, GW_OWNER), errors);
  BringToFront(box);
  Press({VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  EXPECT_TRUE(WaitUntil([&] { return Input(errors).hwndActive == errors; }, 3000));
  Press({VK_ESCAPE});
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(errors); }, 3000)) << "Esc hides it";
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(MannersTest, TheVersionWindowClosesWithEscOrEnterAndNoOtherKey) {
  RunningProgram mivtray(Install(L"mivtray.exe"), L"");
  HWND form = mivtray.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  for (WORD key : {VK_ESCAPE, VK_RETURN}) {
    ::PostMessageW(form, WM_COMMAND, Mivtray::kVerAbout, 0);
    HWND splash = mivtray.WaitForWindow(L"MivoraFrmSplash");
    ASSERT_NE(splash, nullptr);
    BringToFront(splash);
    Press({'A'});
    Press({VK_SPACE});
    EXPECT_TRUE(::IsWindowVisible(splash)) << "other keys leave it";
    Press({key});
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(splash); }, 3000)) << key;
  }
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

TEST_F(MannersTest, ASecondStartHandsItsPathsToTheRunningMivtrayAndEnds) {
  // The first start clears the work folder in the background: the folder is
  // gone once it is done with it.
  const std::wstring work = FileSystemWin32().WindowsFolder() + L"\\temp\\mivora_worktemp";
  ::CreateDirectoryW(work.c_str(), nullptr);
  ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(), (work + L"\\left.ttf").c_str(), FALSE);
  RunningProgram first(Install(L"mivtray.exe"), L"");
  HWND form = first.WaitForWindow(L"MivoraForm1", L"Mivora");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitUntil(
      [&] { return ::GetFileAttributesW(work.c_str()) == INVALID_FILE_ATTRIBUTES; }, 10000));
  // What a second owner of the work folder and the settings would touch.
  ::CreateDirectoryW(work.c_str(), nullptr);
  const std::wstring extracted = work + L"\\kept.ttf";
  ::CopyFileW(testing::FixturePath(L"one.ttf").c_str(), extracted.c_str(), FALSE);
  ::RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\MIVORA\\data", L"ninsiki");

  testing::TempFolder blanks(L"my fonts");
  const std::wstring two = blanks.Copy(L"two.ttf");
  RunningProgram second(folder.path() + L"\\mivtray.exe",
                        folder.Copy(L"one.ttf") + L" \"" + two + L"\"");
  DWORD code = 1;
  ASSERT_TRUE(second.WaitForEnd(15000, &code));
  EXPECT_EQ(code, 0u);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  EXPECT_TRUE(WaitUntil([&] { return RowCount(list) == 2; }, 10000));
  EXPECT_EQ(testing::ListRows(list), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  EXPECT_NE(::GetFileAttributesW(extracted.c_str()), INVALID_FILE_ATTRIBUTES)
      << "the work folder is the first one's";
  EXPECT_EQ(Stored(L"ninsiki"), std::nullopt) << "the second wrote no settings";
  EXPECT_EQ(second.FindWindow(L"MivoraForm1"), nullptr);

  // An empty second start only brings the running window to the front.
  ::PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(form); }, 5000));
  RunningProgram third(folder.path() + L"\\mivtray.exe", L"");
  ASSERT_TRUE(third.WaitForEnd(15000, &code));
  EXPECT_TRUE(WaitUntil([&] { return ::IsWindowVisible(form) && !::IsIconic(form); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == form; }, 5000));
  EXPECT_EQ(RowCount(list), 2);
  EXPECT_TRUE(CloseAndWait(first, form));
  testing::RemoveTree(work);
}

// A later start while the first shows the box of a settings section of
// another program: nothing is handed over, nothing registered; once the first
// has ended, the later start is the running mivtray itself (and meets the same
// section).
TEST_F(MannersTest, ALaterStartDuringTheForeignSectionsBoxWaitsAndTakesOverWhenTheFirstEnds) {
  Store(L"ninsiki", L"another program");
  Store(L"left_per", L"33");
  RunningProgram first(Install(L"mivtray.exe"), L"");
  HWND box = first.WaitForWindow(L"#32770", L"Mivora");
  ASSERT_NE(box, nullptr);
  RunningProgram later(folder.path() + L"\\mivtray.exe", folder.Copy(L"one.ttf"));
  EXPECT_FALSE(later.WaitForEnd(2000)) << "it waits for the running one";
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture One")) << "nothing was handed over";
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(first.WaitForEnd(10000));
  HWND itsBox = later.WaitForWindow(L"#32770", L"Mivora");
  ASSERT_NE(itsBox, nullptr) << "the later start runs as mivtray now";
  EXPECT_EQ(BoxText(itsBox), L"他のアプリケーションで同じ名前同じデータ構造を使っています");
  ::PostMessageW(itsBox, WM_COMMAND, IDOK, 0);
  DWORD code = 1;
  ASSERT_TRUE(later.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(FaceInTable(L"Mivora Fixture One"));
}

// Suspends or resumes every thread of a program, as a debugger or a hang would.
void HoldThreads(DWORD process, bool hold) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot, &entry); more;
       more = ::Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != process) continue;
    if (HANDLE thread = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
      hold ? ::SuspendThread(thread) : ::ResumeThread(thread);
      ::CloseHandle(thread);
    }
  }
  ::CloseHandle(snapshot);
}

// The running mivtray does not answer: the later start says so, and names
// what it could not hand over.
TEST_F(MannersTest, ALaterStartTellsWhatItCouldNotHandToARunningMivtrayThatDoesNotAnswer) {
  RunningProgram first(Install(L"mivtray.exe"), L"");
  ASSERT_NE(first.WaitForWindow(L"MivoraForm1", L"Mivora"), nullptr);
  HoldThreads(first.Id(), true);
  const std::wstring one = folder.Copy(L"one.ttf");
  RunningProgram later(folder.path() + L"\\mivtray.exe", one);
  HWND box = later.WaitForWindow(L"#32770", L"Mivora");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(BoxText(box),
            L"起動中の Mivora が応答しません。\r次のファイルを渡せませんでした\r　　・" + one);
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  DWORD code = 1;
  EXPECT_TRUE(later.WaitForEnd(10000, &code));
  EXPECT_EQ(code, 0u);
  HoldThreads(first.Id(), false);
}

}  // namespace
}  // namespace mivora
