// Folders, drops and their progress windows on the real platform.
#include <gtest/gtest.h>

#include "common/memory/event_queue_memory.h"
#include "common/version.h"
#include "common/win32/ole_session.h"
#include "drop_data.h"
#include "main_window_fixture.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form4;
using mivtray::FrmSplash;
using mivtray::Infowin;
using testing::DropData;
using testing::ListRows;
using testing::WindowText;
using Rows = std::vector<std::wstring>;

// Unlike a fixture that loads the form in SetUp, this one leaves Form_Load to each test, because
// the command line is part of what is tested. Files are made in the test's own folder, and results
// are read back from the rows of the two lists.
class IntakeTest : public testing::MainWindowTest {
 protected:
  // A folder of the test's folder holding fixtures, as "sub\\name" for a sub-folder.
  std::wstring FolderWith(const std::wstring& name, std::initializer_list<const wchar_t*> files) {
    const std::wstring made = folder.path() + L"\\" + name;
    ::CreateDirectoryW(made.c_str(), nullptr);
    for (const wchar_t* file : files) {
      const std::wstring relative = file;
      const auto slash = relative.rfind(L'\\');
      // CreateDirectoryW makes one level at a time, so a name may have a single sub-folder. A
      // second file in the same sub-folder finds it already there, which does no harm.
      if (slash != std::wstring::npos) {
        ::CreateDirectoryW((made + L"\\" + relative.substr(0, slash)).c_str(), nullptr);
      }
      // Fixtures are stored flat: "sub\\trio.ttc" copies the fixture trio.ttc into sub.
      const std::wstring fixture =
          slash == std::wstring::npos ? relative : relative.substr(slash + 1);
      // readme.txt is no fixture and is made as an empty file. Every other name must be that of a
      // fixture.
      const bool isFixture = fixture != L"readme.txt";
      if (isFixture) {
        ::CopyFileW(testing::FixturePath(fixture).c_str(), (made + L"\\" + relative).c_str(),
                    FALSE);
      } else {
        ::CloseHandle(::CreateFileW((made + L"\\" + relative).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
      }
    }
    return made;
  }
  // Reads the fixture's own form. A test that builds a second Form1 has to read that one's list
  // itself.
  Rows Faces() { return ListRows(form.Control(Form1::kList4)); }
  Rows Errors() { return ListRows(form.form4().Control(Form4::kList1)); }

  // Built before the test body and so before any Form_Load, and destroyed before the members of
  // the base class.
  win32::OleSession ole;
};

TEST_F(IntakeTest, AFolderOnTheCommandLineRegistersItsFontsInCollectedOrder) {
  const std::wstring fonts =
      FolderWith(L"fonts", {L"sub\\trio.ttc", L"one.ttf", L"not-a-font.ttf", L"readme.txt"});
  // Two paths separated by a space: a file that does not exist, then a folder.
  ASSERT_TRUE(form.Form_Load(folder.path() + L"\\missing.ttf " + fonts));

  // The sub-folder's files come before the folder's own, so the three faces of trio.ttc precede
  // one.ttf. The text file shows up in neither list.
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Trio A", L"Mivora Fixture Trio B",
                           L"Mivora Fixture Trio C", L"Mivora Fixture One"}));
  EXPECT_EQ(Errors(), (Rows{L"missing.ttf", L"not-a-font.ttf"})) << "nothing cleared at start";
  // The last of the four faces added is the selected one.
  EXPECT_EQ(form.Faces().ListIndex(), 3);
}

TEST_F(IntakeTest, AFolderOfOpenTypeFilesListsTheirFaces) {
  const std::wstring fonts = FolderWith(L"fonts", {L"open.otf", L"pair.otc"});
  ASSERT_TRUE(form.Form_Load(L""));
  // Calls the handler directly with the paths, without going through the drop target.
  form.List4_OLEDragDrop({fonts});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Open", L"Mivora Fixture Open Pair A",
                           L"Mivora Fixture Open Pair B"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(IntakeTest, LoadingAtStartShowsItsProgressAndTheScanWindowOnlyDuringTheScan) {
  const std::wstring fonts = FolderWith(L"fonts", {L"sub\\two.ttf", L"one.ttf", L"readme.txt"});
  struct Seen {
    bool splashShown;
    std::wstring label4;
    bool scanShown;
    std::wstring scanCaption;
    std::size_t rows;
  };
  // Declared before the form, as is the queue, so both outlive it and the callback can write here
  // for as long as the form lives.
  std::vector<Seen> seen;
  EventQueueMemory watched;
  // A second form is needed to put the watched queue in place of the fixture's. The local fonts is
  // a path that hides the member of the same name, hence this->fonts.
  Form1 loading(Platform{this->fonts, files, store, programs, watched, boxes, codePages}, end,
                folder.path());
  ASSERT_TRUE(loading.Create());
  // Takes a sample of both progress windows at each call the loading makes to its event queue.
  // Either may not be loaded at that moment, so IsLoaded is asked before a handle is used.
  watched.EveryCall([&] {
    FrmSplash& splash = loading.frmSplash();
    Infowin& scan = loading.infowin();
    seen.push_back({splash.IsLoaded() && ::IsWindowVisible(splash.hwnd()),
                    splash.IsLoaded() ? WindowText(splash.Control(FrmSplash::kLabel4)) : L"",
                    scan.IsLoaded() && ::IsWindowVisible(scan.hwnd()),
                    scan.IsLoaded() ? WindowText(scan.hwnd()) : L"",
                    ListRows(loading.Control(Form1::kList4)).size()});
  });
  ASSERT_TRUE(loading.Form_Load(fonts));

  Rows labels;
  for (const Seen& at : seen) {
    if (!at.splashShown) continue;
    // Several samples fall on the same text, so repeats in a row are folded into one and only the
    // changes remain.
    if (labels.empty() || labels.back() != at.label4) labels.push_back(at.label4);
    if (at.scanShown) {
      EXPECT_EQ(at.scanCaption, L"スキャン中");
      EXPECT_EQ(at.rows, 0u) << "the scan window is gone before the first registration";
      EXPECT_EQ(at.label4, L"読み込み中");
    }
  }
  // Each collected file is named in turn, the one in the sub-folder first, and readme.txt too
  // although it yields no face.
  EXPECT_EQ(labels, (Rows{L"読み込み中", L"two.ttf", L"one.ttf", L"readme.txt"}));
  // Without this the checks inside the loop would pass if the scan window had never been shown.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& at) { return at.scanShown; }));
  EXPECT_FALSE(::IsWindowVisible(loading.frmSplash().hwnd()));
  // After loading, the label is back to the text the version window shows when opened from the
  // menu.
  EXPECT_EQ(WindowText(loading.frmSplash().Control(FrmSplash::kLabel4)), L"☆ご使用感謝☆");
  EXPECT_FALSE(loading.infowin().IsLoaded());
  loading.Form_Unload();
}

TEST_F(IntakeTest, TheVersionWindowOpensFromTheMenuAndClosesByAClick) {
  form.Form_Load(L"");
  ::SendMessageW(form.hwnd(), WM_COMMAND, Form1::kVerAbout, 0);
  FrmSplash& splash = form.frmSplash();
  ASSERT_TRUE(splash.IsLoaded());
  EXPECT_TRUE(::IsWindowVisible(splash.hwnd()));
  EXPECT_EQ(WindowText(splash.Control(FrmSplash::kLabel1)), L"Mivora  ver1.04");
  // The empty wide literal joins the macro's literal next to it and makes the whole string wide.
  EXPECT_EQ(WindowText(splash.Control(FrmSplash::kLabel2)), L"" MIVORA_COPYRIGHT);
  EXPECT_EQ(WindowText(splash.Control(FrmSplash::kLabel4)), L"☆ご使用感謝☆");
  // WS_CAPTION consists of two bits, one of them the border's. Comparing with the whole mask lets
  // a window with just a border pass.
  EXPECT_NE(::GetWindowLongW(splash.hwnd(), GWL_STYLE) & WS_CAPTION, WS_CAPTION) << "no title bar";
  EXPECT_TRUE(::SendMessageW(splash.Control(FrmSplash::kImage1), STM_GETICON, 0, 0));

  RECT place{};
  ::GetWindowRect(splash.hwnd(), &place);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(splash.hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  // Left plus right is twice the centre, so no division is needed and a tolerance of 2 allows one
  // pixel. A window 401 wide on a screen of 1024 may span 311 to 712, which gives 1023 against
  // 1024. The whole monitor counts here, not the work area.
  EXPECT_NEAR(place.left + place.right, monitor.rcMonitor.left + monitor.rcMonitor.right, 2);
  EXPECT_NEAR(place.top + place.bottom, monitor.rcMonitor.top + monitor.rcMonitor.bottom, 2);

  // A point of the frame's area outside the text lines and the icon, as the
  // mouse finds it: the frame lets it through to what lies below.
  POINT inFrame{win32::TwipsToPixels(300, splash.Dpi()), win32::TwipsToPixels(1500, splash.Dpi())};
  ::ClientToScreen(splash.hwnd(), &inFrame);
  HWND clicked = ::WindowFromPoint(inFrame);
  EXPECT_EQ(clicked, splash.Control(FrmSplash::kLabel3)) << ::GetDlgCtrlID(clicked);
  ::SendMessageW(clicked, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(clicked, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The click unloads the window, yet the reference to its object stays usable and serves again
  // below.
  EXPECT_FALSE(splash.IsLoaded());

  ::SendMessageW(form.hwnd(), WM_COMMAND, Form1::kVerAbout, 0);
  EXPECT_TRUE(splash.IsLoaded()) << "made again from its design";
}

TEST_F(IntakeTest, TheFaceListTakesAFileListDroppedOntoIt) {
  form.Form_Load(L"");
  ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  // Leaves one error behind, so that the clearing by the drop can be seen.
  form.NewFontsPicup(folder.Copy(L"not-a-font.ttf"));
  ASSERT_EQ(Errors().size(), 1u);
  const std::wstring two = FolderWith(L"more", {L"two.ttf"});
  DropData files = DropData::Files({folder.Copy(L"one.ttf"), two});

  IDropTarget& target = form.List4DropTarget();
  // The effect goes in as what the source allows and comes out as what the target chose. It is
  // therefore set again before the next call, which would otherwise see only the previous answer.
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  EXPECT_EQ(target.DragEnter(&files, MK_LBUTTON, {10, 10}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target.DragOver(MK_LBUTTON, {12, 12}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(target.Drop(&files, 0, {12, 12}, &effect), S_OK);
  testing::DispatchWaiting();  // the drop loads in a message of its own

  // The dropped items keep their order: the file first, then what the folder holds.
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  EXPECT_TRUE(Errors().empty()) << "a drop clears the error list first";
  EXPECT_EQ(form.Faces().ListIndex(), 1);
}

TEST_F(IntakeTest, ASourceThatAllowsOnlyALinkDropsItsFilesAndNoneIsEverMoved) {
  form.Form_Load(L"");
  DropData files = DropData::Files({folder.Copy(L"one.ttf")});
  IDropTarget& target = form.List4DropTarget();
  // After a move the source may delete its originals, so a drag that offers nothing else is
  // refused.
  DWORD effect = DROPEFFECT_MOVE;
  target.DragEnter(&files, MK_LBUTTON, {10, 10}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << "a source that allows only a move";
  // Ends the refused drag, so that the next DragEnter begins a new one.
  target.DragLeave();

  // Copy is not on offer, so link is taken and move is passed over.
  effect = DROPEFFECT_LINK | DROPEFFECT_MOVE;
  target.DragEnter(&files, MK_LBUTTON, {10, 10}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));
  effect = DROPEFFECT_LINK;
  target.DragOver(MK_LBUTTON, {12, 12}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));
  effect = DROPEFFECT_LINK;
  EXPECT_EQ(target.Drop(&files, 0, {12, 12}, &effect), S_OK);
  // The source reads this value to learn what became of its files. Link tells it to keep them.
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_LINK));
  testing::DispatchWaiting();  // the drop loads in a message of its own
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One"}));
}

TEST_F(IntakeTest, TextDroppedOntoTheListChangesNothing) {
  form.Form_Load(L"");
  form.NewFontsPicup(folder.Copy(L"not-a-font.ttf"));
  // The text is the path of a real font, so a target that read text as a path would add a face.
  DropData text = DropData::Text(folder.Copy(L"one.ttf"));

  IDropTarget& target = form.List4DropTarget();
  DWORD effect = DROPEFFECT_COPY;
  target.DragEnter(&text, MK_LBUTTON, {10, 10}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  target.Drop(&text, 0, {10, 10}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // Loading would happen in a posted message, so the queue is emptied before the lists are
  // checked.
  testing::DispatchWaiting();

  EXPECT_TRUE(Faces().empty());
  // The older error is still there: a refused drop does not clear the list.
  EXPECT_EQ(Errors(), (Rows{L"not-a-font.ttf"}));
}

TEST_F(IntakeTest, ALinkToAFolderInsideADroppedTreeIsNotEntered) {
  const std::wstring tree = FolderWith(L"tree", {L"one.ttf"});
  const std::wstring elsewhere = FolderWith(L"elsewhere", {L"two.ttf"});
  // This link leads back to the tree itself, and following it would find one.ttf again, level
  // after level. The next one leads outside and would add the face of two.ttf.
  ASSERT_TRUE(testing::MakeFolderLink(tree + L"\\back", tree));
  ASSERT_TRUE(testing::MakeFolderLink(tree + L"\\away", elsewhere));
  // Makes sure the platform really created a reparse point, since the result below says nothing
  // about links otherwise.
  const auto attributes = files.Attributes(tree + L"\\back");
  ASSERT_TRUE(attributes && (*attributes & attributes::kReparsePoint));

  form.Form_Load(L"");
  form.List4_OLEDragDrop({tree});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One"}));
}

}  // namespace
}  // namespace mivora
