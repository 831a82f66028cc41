// mivconf's dialog and help window with the real registry.
#include <gtest/gtest.h>

#include "common/memory/message_boxes_memory.h"
#include "common/win32/platform_win32.h"
#include "common/win32/program_folder.h"
#include "mivconf/form1.h"
#include "mivconf/rules/help_text.h"
#include "support.h"

namespace mivora {
namespace {

using mivconf::Form1;
using testing::WindowText;

// Counts by window class through the thread's own top-level windows, not through the dialog's
// pointer, so a second help window the dialog had lost track of would still be counted.
int HelpWindowsOfThisThread() {
  int count = 0;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM counter) {
        // Zeroed, so a failed name query leaves an empty string that matches nothing.
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (std::wstring(name) == L"MivconfForm2") ++*reinterpret_cast<int*>(counter);
        // TRUE keeps the enumeration going; stopping at the first match could never show a count
        // above 1.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Runs the real dialog on real services, except that message boxes are answered in memory and the
// program's end is only recorded, so no test blocks on a box or ends the test run.
class MivconfTest : public ::testing::Test {
 protected:
  MivconfTest()
      : dialog(Platform{fonts, files, store, programs, events, boxes, codePages}, end,
               win32::ProgramFolder()) {}

  void Open() {
    // A failed ASSERT leaves only Open, not the test that called it.
    ASSERT_TRUE(dialog.Create());
    ::ShowWindow(dialog.hwnd(), SW_SHOWNORMAL);
  }
  HWND Control(Form1::ControlId id) { return dialog.Control(id); }
  // BM_CLICK is sent, not posted, so the button's handler has finished when Click returns.
  void Click(Form1::ControlId id) { ::SendMessageW(Control(id), BM_CLICK, 0, 0); }
  // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a user's
  // choice would cause is sent by hand afterwards.
  void ChooseRow(int row) {
    ::SendMessageW(Control(Form1::kCombo1), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kCombo1, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Control(Form1::kCombo1)));
  }
  // Reads past the dialog, straight from the store: nullopt means never written, which an empty
  // text would not.
  std::optional<std::wstring> Stored(const std::wstring& key) {
    return store.Read(L"MIVORA", L"data", key);
  }
  // Only for use while the help window is open, since HelpWindow() is null once it has closed.
  HWND HelpText1() { return dialog.HelpWindow()->Control(mivconf::Form2::kText1); }

  // Declaration order matters from here on: the store takes its path from root, and dialog comes
  // last so that it is built after the services it uses and destroyed before them.
  testing::TestRegistryRoot root;
  FontTableWin32 fonts;
  FileSystemWin32 files;
  RegistryStore store{HKEY_CURRENT_USER, root.path()};
  ProgramStarterWin32 programs;
  EventQueueWin32 events;
  MessageBoxesMemory boxes{L"MIVCONF"};
  CodePagesWin32 codePages;
  testing::RecordingEnd end;
  Form1 dialog;
};

TEST_F(MivconfTest, IsBuiltAsDesigned) {
  Open();
  EXPECT_EQ(WindowText(dialog.hwnd()), L"Mivora 設定");
  const LONG style = ::GetWindowLongW(dialog.hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  // None of the three may be set: the dialog has a fixed size and neither a minimize nor a
  // maximize button.
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

  const std::pair<Form1::ControlId, std::wstring> captions[] = {
      {Form1::kLabel4, L"解凍ソフトの一般的な設定にする(&P)"},
      {Form1::kLabel1, L"解凍ソフトの場所(&L)"},
      {Form1::kLabel2, L"解凍ソフトに渡すパラメータ(&A)"},
      {Form1::kCommand3, L"説明(&H)"},
      {Form1::kCommand2, L"設定を書き込む(&W)"},
      {Form1::kCombo1, L""}};
  for (const auto& [id, caption] : captions) EXPECT_EQ(WindowText(Control(id)), caption);

  HWND combo = Control(Form1::kCombo1);
  // The two low style bits hold the combo kind: 1 simple, 2 drop-down, 3 drop-down list. A list
  // without an edit field would give 3 and fail here.
  EXPECT_EQ(::GetWindowLongW(combo, GWL_STYLE) & 3, CBS_DROPDOWN) << "editable";
  ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  const wchar_t* rows[] = {L"Lhasa", L"解凍レンジ", L"使わない"};
  for (int row = 0; row < 3; ++row) {
    wchar_t text[32] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, rows[row]);
  }
  for (Form1::ControlId id : {Form1::kLabel1, Form1::kLabel2, Form1::kLabel4, Form1::kCombo1,
                              Form1::kText1, Form1::kText2, Form1::kCommand3, Form1::kCommand2}) {
    EXPECT_EQ(testing::ControlFontFace(Control(id)), L"ＭＳ Ｐゴシック") << id;
  }
}

TEST_F(MivconfTest, OpensWithNoneAndNoParametersWhenNothingIsStored) {
  Open();
  // With nothing stored the path field shows the word none, while the parameter field stays empty.
  EXPECT_EQ(WindowText(Control(Form1::kText1)), L"none");
  EXPECT_EQ(WindowText(Control(Form1::kText2)), L"");
}

TEST_F(MivconfTest, OpensWithTheStoredTextsExactly) {
  // The outer spaces in both texts are the point: a trim anywhere on the way from the registry to
  // the field would fail the test.
  store.Write(L"MIVORA", L"data", L"DecodeSoftPATH", L" C:\\解凍\\x.exe");
  store.Write(L"MIVORA", L"data", L"DecodeSoftParameta", L" -o ");
  Open();
  EXPECT_EQ(WindowText(Control(Form1::kText1)), L" C:\\解凍\\x.exe");
  EXPECT_EQ(WindowText(Control(Form1::kText2)), L" -o ");
}

TEST_F(MivconfTest, ChoosingAPresetFillsBothFieldsAndWritesNothing) {
  Open();
  // In the order of the combo's rows. The last pair equals the state at opening, and it proves
  // something only because row 1 has put other texts in the fields before it.
  const std::pair<std::wstring, std::wstring> presets[] = {
      {L"C:\\Program Files\\Lhasa\\lhasa.exe", L" -a -e- -d"},
      {L"C:\\Program Files\\EasyRange\\Erange.exe", L" -o +m -w -d="},
      {L"none", L""}};
  for (int row = 0; row < 3; ++row) {
    ChooseRow(row);
    EXPECT_EQ(WindowText(Control(Form1::kText1)), presets[row].first);
    EXPECT_EQ(WindowText(Control(Form1::kText2)), presets[row].second);
  }
  EXPECT_EQ(Stored(L"DecodeSoftPATH"), std::nullopt);
  EXPECT_EQ(Stored(L"DecodeSoftParameta"), std::nullopt);
}

// The typed text is the same as a preset's name, so this shows that only a selection fills the
// fields, not a matching edit.
TEST_F(MivconfTest, TypingIntoTheComboChangesNothing) {
  Open();
  HWND combo = Control(Form1::kCombo1);
  ::SetWindowTextW(combo, L"Lhasa");
  ::SendMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kCombo1, CBN_EDITCHANGE),
                 reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(WindowText(Control(Form1::kText1)), L"none");
}

TEST_F(MivconfTest, WritesBothTextsSoThatAnotherSettingsObjectReadsThemExactly) {
  Open();
  ::SetWindowTextW(Control(Form1::kText1), L" C:\\解凍 ソフト\\x.exe");
  ::SetWindowTextW(Control(Form1::kText2), L" -a -d ");
  Click(Form1::kCommand2);

  // One box is asked inside the click. No answer was set beforehand, and the values read below
  // show that the write went ahead.
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u) << "the path names no file";
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"確認");
  // A second store and settings object on the same key, so the texts must have reached the
  // registry and cannot come from anything the dialog's objects hold.
  RegistryStore separate(HKEY_CURRENT_USER, root.path());
  RegCONTopl settings(separate);
  settings.REG1name(L"MIVORA");
  settings.REG2name(L"data");
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftPATH", L"none"), L" C:\\解凍 ソフト\\x.exe");
  // The fallback differs from the expected text, so a missing value would show up as a question
  // mark.
  EXPECT_EQ(settings.ParaRead(L"DecodeSoftParameta", L"?"), L" -a -d ");
}

TEST_F(MivconfTest, AnsweringNoWritesNothing) {
  Open();
  ChooseRow(0);
  ::SetWindowTextW(Control(Form1::kText2), L" -edited");
  // Set before the click, because the box is asked and answered while Click is still running.
  boxes.Answer(box::kAnswerNo);
  Click(Form1::kCommand2);
  EXPECT_EQ(Stored(L"DecodeSoftPATH"), std::nullopt);
  EXPECT_EQ(Stored(L"DecodeSoftParameta"), std::nullopt);
}

TEST_F(MivconfTest, OpensTheHelpWindowOnceHoweverOftenItIsAskedFor) {
  Open();
  for (int press = 0; press < 3; ++press) Click(Form1::kCommand3);
  EXPECT_EQ(HelpWindowsOfThisThread(), 1);
  mivconf::Form2* help = dialog.HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(::IsWindowVisible(help->hwnd()));
  EXPECT_EQ(WindowText(help->hwnd()), L"説明");
  EXPECT_TRUE(::GetWindowLongW(help->hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // Without an owner the help window may go behind the dialog, but Windows does not destroy it
  // along with the dialog either; the dialog has to close it itself.
  EXPECT_EQ(::GetWindow(help->hwnd(), GW_OWNER), nullptr);
  EXPECT_EQ(WindowText(HelpText1()), HelpText());
  EXPECT_EQ(testing::ControlFontFace(HelpText1()), L"ＭＳ ゴシック");
  const LONG style = ::GetWindowLongW(HelpText1(), GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_FALSE(style & (WS_HSCROLL | ES_AUTOHSCROLL | ES_READONLY)) << "lines wrap; edits allowed";
}

TEST_F(MivconfTest, TheHelpTextFillsTheWindowAfterAResize) {
  Open();
  Click(Form1::kCommand3);
  HWND help = dialog.HelpWindow()->hwnd();
  // First narrow and tall, then wide and low, so that from one size to the next the width grows
  // while the height shrinks.
  for (SIZE size : {SIZE{160, 420}, SIZE{600, 200}}) {
    ::SetWindowPos(help, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT inner{}, text{};
    ::GetClientRect(help, &inner);
    ::GetWindowRect(HelpText1(), &text);
    ::MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&text), 2);
    // The text's rectangle was mapped from screen to client coordinates, so filling the window
    // means starting at 0,0 and ending at the client area's right and bottom.
    EXPECT_EQ(text.left, 0);
    EXPECT_EQ(text.top, 0);
    EXPECT_EQ(text.right, inner.right);
    EXPECT_EQ(text.bottom, inner.bottom);
  }
}

TEST_F(MivconfTest, TheHelpWindowShowsItsOwnTextAgainAfterAnEditAndAClose) {
  Open();
  Click(Form1::kCommand3);
  ::SetWindowTextW(HelpText1(), L"edited");
  ::SendMessageW(dialog.HelpWindow()->hwnd(), WM_CLOSE, 0, 0);
  // The pointer must be cleared on close; the next click then builds a new window instead of using
  // a destroyed one.
  EXPECT_EQ(dialog.HelpWindow(), nullptr);

  Click(Form1::kCommand3);
  ASSERT_NE(dialog.HelpWindow(), nullptr);
  EXPECT_EQ(WindowText(HelpText1()), HelpText());
}

TEST_F(MivconfTest, ClosingTheDialogClosesTheHelpWindowAndEndsTheProgram) {
  Open();
  Click(Form1::kCommand3);
  ::SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(HelpWindowsOfThisThread(), 0);
  EXPECT_FALSE(dialog.IsLoaded());
  // Exactly one end, although two windows were closed.
  EXPECT_EQ(end.ends, 1);
}

}  // namespace
}  // namespace mivora
