// mivtray's main window with the real font table, registry and list boxes.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "common/memory/event_queue_memory.h"
#include "main_window_fixture.h"
#include "mivtray/kept_set/kept_set_file.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form1;
using testing::Contains;
using testing::ListRows;
using testing::WindowText;
using Rows = std::vector<std::wstring>;

// Fixture for the main window's loading, releasing and closing. Most checks pair the visible list
// kList4 (faces) with the hidden kList2 (their files) and, where it matters, the font table
// itself. A test that needs another font table, event queue or file system builds a second Form1
// from the same platform members and replaces that one part.
class Form1Test : public testing::MainWindowTest {
 protected:
  // Loads with the given fixtures, copied into the test's folder, on the command line.
  void LoadWith(std::initializer_list<const wchar_t*> fixtures, const std::wstring& tail = L"") {
    // The paths are joined by single blanks with none at the end, since a blank at the end changes
    // what Form_Load does. The tail lets a test add one on purpose.
    std::wstring commandLine;
    for (const wchar_t* fixture : fixtures) {
      if (!commandLine.empty()) commandLine += L" ";
      commandLine += Path(fixture);
    }
    form.Form_Load(commandLine + tail);
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  }
  // Gives the fixture's path in the test's folder and copies the file there on first use. Later
  // calls find it in place and return the same path without copying, so a test can name a file
  // again while it is registered.
  std::wstring Path(const std::wstring& fixture) {
    const std::wstring path = folder.path() + L"\\" + fixture;
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      // A name like "one-copy.ttf" is a second copy of one.ttf.
      const auto dash = fixture.find(L"-copy");
      // For "one-copy.ttf" the dash is found at 3, so "one" and ".ttf" name the source while the
      // copy keeps the name asked for. The two files hold the same font under different paths.
      folder.Copy(dash == std::wstring::npos ? fixture : fixture.substr(0, dash) + L".ttf",
                  fixture);
    }
    return path;
  }
  // A main window of its own on the font table, loading the command line in
  // batches of largestBatch at most; what read tells of it before it closes.
  template <typename Read>
  auto LoadInBatches(FontTable& table, std::size_t largestBatch, const std::wstring& commandLine,
                     Read read) {
    CachedFontTable cached(table);
    Form1 loading(Platform{cached, files, store, programs, events, boxes, codePages}, end,
                  folder.path());
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function that
    // returns the told result cannot do.
    EXPECT_TRUE(loading.Create());
    // The limit has to be set between Create and Form_Load, because Form_Load already runs the
    // whole load of the command line.
    loading.intake().SetLargestBatch(largestBatch);
    loading.Form_Load(commandLine);
    // The lists are read before Form_Unload, which releases the listed files. What read returns
    // must therefore be copies, such as rows of strings, and nothing that refers to the window.
    auto told = read(loading);
    loading.Form_Unload();
    return told;
  }
  HWND Control(Form1::ControlId id) { return form.Control(id); }
  Rows Faces() { return ListRows(Control(Form1::kList4)); }
  void ExpectTheLenientFaceWithItsOwnFile(const wchar_t* lenientFixture);
  void ClickRelease() { ::SendMessageW(Control(Form1::kCommand2), BM_CLICK, 0, 0); }
};

TEST_F(Form1Test, IsBuiltAsDesigned) {
  EXPECT_EQ(WindowText(form.hwnd()), L"Mivora");
  const LONG style = ::GetWindowLongW(form.hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);

  const LONG listStyle = ::GetWindowLongW(Control(Form1::kList4), GWL_STYLE);
  EXPECT_TRUE(listStyle & LBS_EXTENDEDSEL);
  EXPECT_FALSE(listStyle & LBS_SORT);
  EXPECT_EQ(WindowText(Control(Form1::kCommand1)), L"+");
  EXPECT_FALSE(::IsWindowEnabled(Control(Form1::kCommand1)));
  EXPECT_EQ(WindowText(Control(Form1::kCommand2)), L"解除");
  EXPECT_TRUE(::IsWindowEnabled(Control(Form1::kCommand2)));
  // Fails if either bit is set. The rows of kList2 are matched to those of kList4 by their number,
  // so sorting one list would give faces the wrong files. The same holds for LBS_SORT on kList4
  // above.
  EXPECT_FALSE(::GetWindowLongW(Control(Form1::kList2), GWL_STYLE) & (WS_VISIBLE | LBS_SORT));
  EXPECT_FALSE(::IsWindowEnabled(Control(Form1::kList2)));
  EXPECT_FALSE(::GetWindowLongW(Control(Form1::kPicture1), GWL_STYLE) & WS_VISIBLE);

  HMENU menu = form.PopMENU();
  // The order counts: entry i is compared with the menu's item at position i, both by its command
  // and by its caption with the access key. A new item has to be added here at its place in the
  // menu.
  const std::pair<UINT, std::wstring> items[] = {
      {Form1::kTategaki, L"縦書きフォント表示(&V)"},
      {Form1::kConfig, L"設定(&S)"},
      {Form1::kVerAbout, L"バージョン情報(&A)"},
      {Form1::kReloadLast, L"次回も読み込む(&N)"},
      {Form1::kOwnFaces, L"書体で表示(&F)"},
      {Form1::kByName, L"名前順に並べる(&O)"},
      {Form1::kOpenLocation, L"ファイルの場所を開く(&L)"},
      {Form1::kCopyPaths, L"パスをコピー(&C)"}};
  // ASSERT, so that a menu with more or fewer items stops here and the loop below does not compare
  // shifted positions.
  ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(std::size(items)));
  for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
    wchar_t caption[64] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
    EXPECT_EQ(::GetMenuItemID(menu, i), items[i].first);
    EXPECT_EQ(caption, items[i].second);
  }
  EXPECT_TRUE(form.TategakiChecked()) << "ticked in the design";
}

TEST_F(Form1Test, LoadingSetsTheControlFontsAndUnticksVerticalFacesWithoutASetting) {
  LoadWith({});
  for (Form1::ControlId id : {Form1::kList2, Form1::kList4, Form1::kCommand2, Form1::kCommand1}) {
    EXPECT_EQ(testing::ControlFontFace(Control(id)), L"ＭＳ Ｐゴシック") << id;
  }
  // The design has the item ticked, as the test above shows, so this tells that Form_Load itself
  // unticked it when no setting was stored.
  EXPECT_FALSE(form.TategakiChecked());
  EXPECT_TRUE(Faces().empty());
  EXPECT_FALSE(::IsWindowEnabled(Control(Form1::kCommand1)));
}

TEST_F(Form1Test, TicksVerticalFacesForAnyStoredTextButZero) {
  // The setting is not read as a number: x ticks the item just as 1 does, and the text 0 is what
  // unticks it.
  const std::pair<const wchar_t*, bool> table[] = {
      {L"1", true}, {L"", true}, {L"x", true}, {L"0", false}};
  for (const auto& [text, ticked] : table) {
    Store(L"TATEGAKIval", text);
    // A new window for every text, because the setting is taken over in Form_Load. The fixture's
    // own form is left unloaded here.
    Form1 another(Platform{fonts, files, store, programs, events, boxes, codePages}, end,
                  folder.path());
    ASSERT_TRUE(another.Create());
    another.Form_Load(L"");
    EXPECT_EQ(another.TategakiChecked(), ticked) << ::testing::PrintToString(std::wstring(text));
  }
}

TEST_F(Form1Test, ListsTheFacesOfTwoFilesInOrderWithTheLastRowCurrent) {
  LoadWith({L"one.ttf", L"trio.ttc"});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One", L"Mivora Fixture Trio A",
                           L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}));
  // One row per face, not per file: trio.ttc stands three times, beside its faces A, B and C. Row
  // n here is the file of row n in the face list.
  EXPECT_EQ(ListRows(Control(Form1::kList2)),
            (Rows{Path(L"one.ttf"), Path(L"trio.ttc"), Path(L"trio.ttc"), Path(L"trio.ttc")}));
  // Rows count from 0, so 3 is the last of the four.
  EXPECT_EQ(form.Faces().ListIndex(), 3);
  EXPECT_TRUE(Contains(*fonts.FaceNames(), L"Mivora Fixture Trio C"));
}

TEST_F(Form1Test, RegistersAQuotedPathWithABlankAsOneFile) {
  // The blank is in the folder's name, so the path holds it in the middle. Without the quotes it
  // would divide the path in two, as blanks divide the files of a command line.
  testing::TempFolder blanks(L"my fonts");
  const std::wstring one = blanks.Copy(L"one.ttf");
  form.Form_Load(L"\"" + one + L"\" " + Path(L"two.ttf"));
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  EXPECT_EQ(ListRows(Control(Form1::kList2)), (Rows{one, Path(L"two.ttf")}));
  // IsLoaded is asked first, so that the error window's handle is used only when that window has
  // been loaded.
  EXPECT_FALSE(form.form4().IsLoaded() && ::IsWindowVisible(form.form4().hwnd()))
      << "nothing reported";
}

TEST_F(Form1Test, LoadsNothingFromACommandLineEndingInABlank) {
  LoadWith({L"one.ttf", L"two.ttf"}, L" ");
  EXPECT_TRUE(Faces().empty());
  // The table is checked as well as the list: an empty list alone would not show that the files
  // were never registered or were released again.
  EXPECT_FALSE(Contains(*fonts.FaceNames(), L"Mivora Fixture One"));
}

TEST_F(Form1Test, ListsVerticalFacesWhileTheItemIsTicked) {
  Store(L"TATEGAKIval", L"1");
  LoadWith({L"jp.ttf"});
  // One file gives two rows here, the vertical face with its @ before the upright one. With the
  // item unticked the same file gives the upright row alone.
  EXPECT_EQ(Faces(), (Rows{L"@Mivora Fixture JP", L"Mivora Fixture JP"}));
}

TEST_F(Form1Test, ShowsARefusedFileInTheErrorListBelowTheMainWindow) {
  LoadWith({L"not-a-font.ttf"});
  mivtray::Form4& errors = form.form4();
  ASSERT_TRUE(::IsWindowVisible(errors.hwnd()));
  // The error list shows the file's name without its folder, unlike kList2, which holds whole
  // paths.
  EXPECT_EQ(ListRows(errors.Control(mivtray::Form4::kList1)), (Rows{L"not-a-font.ttf"}));
  EXPECT_EQ(WindowText(errors.Control(mivtray::Form4::kCommand1)), ErrorButtonCaption(2));

  RECT main{}, below{};
  ::GetWindowRect(form.hwnd(), &main);
  ::GetWindowRect(errors.hwnd(), &below);
  EXPECT_EQ(below.left, main.left);
  EXPECT_EQ(below.top, main.bottom);
  EXPECT_TRUE(Faces().empty());

  // It goes along when the main window moves or grows, and never covers it.
  ::SetWindowPos(form.hwnd(), nullptr, main.left + 40, main.top + 30, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  ::SetWindowPos(form.hwnd(), nullptr, 0, 0, main.right - main.left + 50,
                 main.bottom - main.top + 60, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(form.hwnd(), &main);
  ::GetWindowRect(errors.hwnd(), &below);
  // Both rectangles were read again after the two calls. The first moves the window by 40 and 30,
  // the second makes it 60 higher, so its bottom edge, and with it the error list's top, goes down
  // by 90 in all.
  EXPECT_EQ(below.left, main.left);
  EXPECT_EQ(below.top, main.bottom);
}

TEST_F(Form1Test, ReleasesAndReportsAFileThatAddsOnlyAHiddenVerticalFace) {
  LoadWith({L"tate-plain.ttf", L"tate-jp.ttf"});
  // The item is unticked, so the vertical face that tate-jp.ttf brings is not listed. With no row
  // to release it by, its registration could not be undone from the list, which is why the file is
  // released at once.
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Tate"}));
  mivtray::Form4& errors = form.form4();
  EXPECT_EQ(ListRows(errors.Control(mivtray::Form4::kList1)), (Rows{L"tate-jp.ttf"}));
  EXPECT_EQ(WindowText(errors.Control(mivtray::Form4::kCommand1)), L"全て縦書きフォント");
  // A release that fails shows that no registration of this path is left. If the load had kept the
  // file, this call would succeed.
  EXPECT_EQ(fonts.RemoveResource(Path(L"tate-jp.ttf")), false) << "released already";
}

TEST_F(Form1Test, ReleasesASecondCopyOfAListedFontAndLeavesTheCurrentRow) {
  LoadWith({L"one.ttf", L"trio.ttc", L"one-copy.ttf"});
  // One face of one.ttf and three of trio.ttc. The copy adds no name that was not there already,
  // so it gets no row and goes to the error list instead.
  EXPECT_EQ(Faces().size(), 4u);
  EXPECT_EQ(form.Faces().ListIndex(), -1) << "the last file gave no face: no current row";
  EXPECT_EQ(ListRows(form.form4().Control(mivtray::Form4::kList1)), (Rows{L"one-copy.ttf"}));
  EXPECT_EQ(WindowText(form.form4().Control(mivtray::Form4::kCommand1)), ErrorButtonCaption(1));
}

TEST_F(Form1Test, ReleasingAFaceRemovesEveryRowOfItsFileAndSelectsTheRowAbove) {
  LoadWith({L"one.ttf", L"trio.ttc", L"two.ttf"});
  ::SendMessageW(Control(Form1::kList4), LB_SETSEL, FALSE, -1);
  ::SendMessageW(Control(Form1::kList4), LB_SETSEL, TRUE, 2);  // Trio B

  ClickRelease();
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  EXPECT_EQ(ListRows(Control(Form1::kList2)), (Rows{Path(L"one.ttf"), Path(L"two.ttf")}));
  // The chosen row was 2 and the one above it is 1. Rows 1 to 3 went with trio.ttc, so number 1
  // now belongs to Mivora Fixture Two. The count below makes sure that nothing else is selected.
  EXPECT_EQ(::SendMessageW(Control(Form1::kList4), LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(::SendMessageW(Control(Form1::kList4), LB_GETSELCOUNT, 0, 0), 1);
  const Rows names = *fonts.FaceNames();
  for (const wchar_t* face :
       {L"Mivora Fixture Trio A", L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}) {
    EXPECT_FALSE(Contains(names, face));
  }
  EXPECT_TRUE(Contains(names, L"Mivora Fixture One"));
}

// 全て解除 asks first; only Yes releases, and the set kept for the next start
// loses only what Yes released.
TEST_F(Form1Test, ReleaseAllAsksAndOnlyYesReleasesAndChangesTheKeptSet) {
  // The kept set is a file that outlasts a window, so one left by an earlier test would add lines
  // to the counts below. It is removed again at the end for the same reason.
  mivtray::KeptSetFile::Remove();
  Store(L"ReloadLast", L"1");
  const std::wstring one = Path(L"one.ttf");
  const std::wstring two = Path(L"two.ttf");
  const std::string both(one.begin(), one.end());
  // Yes has to come last. Each round starts with the kept set that the round before left, and No
  // and Cancel must leave both lines in it, while Yes empties it.
  for (const int answer : {box::kAnswerNo, box::kAnswerCancel, box::kAnswerYes}) {
    Form1 asked(Platform{cachedFonts, files, store, programs, events, boxes, codePages}, end,
                folder.path());
    ASSERT_TRUE(asked.Create());
    asked.Form_Load(one + L" " + two);
    testing::DispatchWaiting();  // the kept set loads, and finds its files listed already
    // The answer is laid ready before the call, since ReleaseAll asks and goes on with the answer
    // within the same call.
    boxes.Answer(answer);
    asked.ReleaseAll();
    const auto& shown = boxes.ShownBoxes().back();
    EXPECT_EQ(shown.style, box::kYesNoNoFirst) << "No is the default";
    EXPECT_NE(shown.text.find(L"2 書体 / 2 ファイル"), std::wstring::npos);
    EXPECT_NE(shown.text.find(L"次回も読み込む一覧からも外れます"), std::wstring::npos);
    // Taken before Form_Unload, which releases the files whatever the answer was. The kept set is
    // read after it, so that whatever closing does to the set is covered too.
    const Rows rows = ListRows(asked.Control(Form1::kList4));
    asked.Form_Unload();
    const std::optional<mivtray::KeptSetFile::Contents> kept = mivtray::KeptSetFile::Read();
    // The file must exist even after Yes: a set without lines is expected then, not a missing one.
    ASSERT_TRUE(kept) << answer;
    if (answer == box::kAnswerYes) {
      EXPECT_EQ(rows, Rows{});
      EXPECT_TRUE(kept->lines.empty()) << "every row was released";
    } else {
      EXPECT_EQ(rows.size(), 2u) << answer;
      ASSERT_EQ(kept->lines.size(), 2u) << answer;
      EXPECT_EQ(kept->lines[0].path, one);
      EXPECT_EQ(kept->lines[1].path, two);
    }
  }
  mivtray::KeptSetFile::Remove();
}

// A click on a row and a find box's Enter at the yields of 全て解除 change
// what is chosen, not what it releases.
TEST_F(Form1Test, ReleaseAllReleasesEveryRowWhateverIsChosenWhileItRuns) {
  EventQueueMemory queue;
  Form1 releasing(Platform{cachedFonts, files, store, programs, queue, boxes, codePages}, end,
                  folder.path());
  ASSERT_TRUE(releasing.Create());
  releasing.Form_Load(Path(L"one.ttf") + L" " + Path(L"trio.ttc") + L" " + Path(L"two.ttf") + L" " +
                      Path(L"jp.ttf"));
  ::ShowWindow(releasing.hwnd(), SW_SHOWNORMAL);
  HWND list = releasing.Control(Form1::kList4);
  // One, three and one face from the first three files, and one from jp.ttf, whose vertical face
  // is hidden.
  ASSERT_EQ(ListRows(list).size(), 6u);
  // The load has already used up yields of this queue. Counting from here makes the two actions
  // below fall on the first and second yield of ReleaseAll, however many the load took.
  const int started = queue.Calls();
  queue.At(started + 2, [&] {  // a click on the first row
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, 0);
    ::SendMessageW(releasing.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kList4, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
  });
  // Set second but run first: the yield's number decides. The search for Two moves the selection
  // at the first yield, and the click moves it to the first row at the second.
  queue.At(started + 1, [&] {  // Enter in the find box
    ::SendMessageW(releasing.hwnd(), WM_COMMAND, MAKEWPARAM(mivtray::FindBox::kFind, 1), 0);
    HWND box = nullptr;
    // Goes through the top-level dialogs, each search starting behind the last one found, until
    // one is owned by this main window. Dialogs of other windows are passed over, and box ends as
    // null if there is none.
    while ((box = ::FindWindowExW(nullptr, box, L"#32770", nullptr)) &&
           ::GetWindow(box, GW_OWNER) != releasing.hwnd()) {
    }
    ASSERT_NE(box, nullptr);
    ::SetDlgItemTextW(box, edt1, L"Two");
    ::SendMessageW(box, WM_COMMAND, IDOK, 0);
  });
  boxes.Answer(box::kAnswerYes);
  releasing.ReleaseAll();
  // Without this the test could pass with neither action run, if ReleaseAll yielded less often
  // than twice.
  EXPECT_GE(queue.Calls(), started + 2) << "both came while it ran";
  EXPECT_EQ(ListRows(list), Rows{});
  const Rows names = *fonts.FaceNames();
  for (const wchar_t* face :
       {L"Mivora Fixture One", L"Mivora Fixture Trio B", L"Mivora Fixture Two"}) {
    EXPECT_FALSE(Contains(names, face)) << ::testing::PrintToString(std::wstring(face));
  }
  releasing.Form_Unload();
}

TEST_F(Form1Test, ASecondPressQueuedDuringAReleaseReleasesNothingMore) {
  // The queue is looked at by every yield: the second press, waiting when the
  // release begins, comes inside its first yield.
  testing::EveryYieldEvents everyYield;
  Form1 pressed(Platform{cachedFonts, files, store, programs, everyYield, boxes, codePages}, end,
                folder.path());
  ASSERT_TRUE(pressed.Create());
  pressed.Form_Load(Path(L"one.ttf") + L" " + Path(L"trio.ttc") + L" " + Path(L"two.ttf"));
  HWND list = pressed.Control(Form1::kList4);
  HWND button = pressed.Control(Form1::kCommand2);
  ::SendMessageW(list, LB_SETSEL, FALSE, -1);
  ::SendMessageW(list, LB_SETSEL, TRUE, 4);  // Two
  // Both clicks are posted before any message is dispatched, so the second is already waiting when
  // the first begins its release.
  const WPARAM click = MAKEWPARAM(Form1::kCommand2, BN_CLICKED);
  ::PostMessageW(pressed.hwnd(), WM_COMMAND, click, reinterpret_cast<LPARAM>(button));
  ::PostMessageW(pressed.hwnd(), WM_COMMAND, click, reinterpret_cast<LPARAM>(button));
  testing::DispatchWaiting();

  // Releasing Two leaves another row selected, as a release does. Had the second press been
  // obeyed, it would have released that row's file too, and the rows of trio.ttc would be missing
  // here.
  EXPECT_EQ(ListRows(list), (Rows{L"Mivora Fixture One", L"Mivora Fixture Trio A",
                                  L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}));
  pressed.Form_Unload();
}

TEST_F(Form1Test, AFontReleasedElsewhereBetweenTheTwoReadsListsNothingForeign) {
  EventQueueMemory racingEvents;
  // Given the plain table and not a cached one, so that the names are really read twice for a
  // file, before and after it is registered.
  Form1 racing(Platform{fonts, files, store, programs, racingEvents, boxes, codePages}, end,
               folder.path());
  ASSERT_TRUE(racing.Create());
  racing.Form_Load(L"");
  const std::wstring two = Path(L"two.ttf");
  // Registered outside the form and before its first read, so that the face is in the first list
  // of names and missing from the second. One face goes and one comes: comparing the number of
  // names would show no change.
  ASSERT_TRUE(fonts.AddResource(two));
  // Another program releases two.ttf right after the first read.
  racingEvents.At(1, [&] { fonts.RemoveResource(two); });

  EXPECT_EQ(racing.NewFontsPicup(Path(L"one.ttf")), kTrue);
  EXPECT_EQ(ListRows(racing.Control(Form1::kList4)), (Rows{L"Mivora Fixture One"}));
  racing.Form_Unload();
}

TEST_F(Form1Test, OneReadPerFileListsWhatTwoReadsListEvenWhenAnotherProgramChangesTheTable) {
  // The mix takes the different ways a file can end: listed, refused, a second copy, a hidden
  // vertical face. Both runs must agree on all of them, in the rows and in the error list.
  const std::wstring sequence[] = {
      Path(L"one.ttf"), Path(L"trio.ttc"),       Path(L"not-a-font.ttf"), Path(L"one-copy.ttf"),
      Path(L"two.ttf"), Path(L"tate-plain.ttf"), Path(L"tate-jp.ttf"),    Path(L"sserife.fon")};
  const std::wstring foreign = Path(L"jp.ttf");
  // Loads the files through the given table; halfway, another program
  // registers a font and tells every window.
  const auto load = [&](FontTable& table) {
    Form1 loading(Platform{table, files, store, programs, events, boxes, codePages}, end,
                  folder.path());
    EXPECT_TRUE(loading.Create());
    loading.Form_Load(L"");
    for (std::size_t n = 0; n < std::size(sequence); ++n) {
      // Before the fifth file, two.ttf, with four already handled. AddFontResourceW by itself
      // tells no window of the change, so the message is sent by hand, as a program that registers
      // a font is expected to do.
      if (n == 4) {
        ::AddFontResourceW(foreign.c_str());
        ::SendMessageW(loading.hwnd(), WM_FONTCHANGE, 0, 0);
      }
      loading.NewFontsPicup(sequence[n]);
    }
    // Read before the unload. After it the foreign font is removed as well, so that the second run
    // starts from the same table as the first.
    const std::pair<Rows, Rows> listed{ListRows(loading.Control(Form1::kList4)),
                                       ListRows(loading.form4().Control(mivtray::Form4::kList1))};
    loading.Form_Unload();
    ::RemoveFontResourceW(foreign.c_str());
    return listed;
  };
  CachedFontTable oneRead(fonts);
  const auto cached = load(oneRead);
  const auto twoReads = load(fonts);
  EXPECT_EQ(cached.first, twoReads.first);
  EXPECT_EQ(cached.second, twoReads.second);
  // The equality above would also hold if both runs had listed the foreign face, so its absence is
  // checked on its own.
  EXPECT_FALSE(Contains(cached.first, L"Mivora Fixture JP")) << "the other program's face";
}

// The system's font table, where another program registers a font right
// after the given registration of this one.
class RacingFontTable final : public FontTable {
 public:
  RacingFontTable(FontTable& real, int raceAt, std::wstring foreign)
      : real_(real), raceAt_(raceAt), foreign_(std::move(foreign)) {}
  bool AddResource(const std::wstring& path) override {
    const bool added = real_.AddResource(path);
    // Counts calls, including those the table refuses. The first call makes adds_ 1, so a raceAt
    // of 0 is never met and means no race. The foreign font comes in silently, with no message to
    // any window.
    if (++adds_ == raceAt_) ::AddFontResourceW(foreign_.c_str());
    return added;
  }
  bool RemoveResource(const std::wstring& path) override { return real_.RemoveResource(path); }
  void BroadcastFontChange() override { real_.BroadcastFontChange(); }
  void SendPendingNotice() override { real_.SendPendingNotice(); }
  bool SendingNotice() const override { return real_.SendingNotice(); }
  FaceNameList FaceNames() override { return real_.FaceNames(); }
  FaceStyleList FaceStyles(const std::wstring& face) override { return real_.FaceStyles(face); }
  void FontChangeNoticed() override { real_.FontChangeNoticed(); }

 private:
  FontTable& real_;
  const int raceAt_;
  const std::wstring foreign_;
  int adds_ = 0;
};

TEST_F(Form1Test, AFaceOfAnotherProgramInABatchGivesTheRowsOfOneFileAtATime) {
  std::wstring commandLine;
  std::vector<std::wstring> paths;
  // Files of one face each: under Wine, a collection released after its faces
  // were read may leave one of them in the table until a second release.
  for (const wchar_t* fixture :
       {L"one.ttf", L"two.ttf", L"zipped.ttf", L"open.otf", L"tate-plain.ttf"}) {
    paths.push_back(Path(fixture));
    commandLine += (commandLine.empty() ? L"" : L" ") + paths.back();
  }
  const std::wstring foreign = Path(L"zipped-deep.ttf");
  // The first file comes alone, the next two together: the race falls in their batch.
  const auto load = [&](int raceAt, std::size_t largestBatch) {
    RacingFontTable racing(fonts, raceAt, foreign);
    const auto [rows, places, fallbacks] =
        LoadInBatches(racing, largestBatch, commandLine, [](Form1& loading) {
          return std::make_tuple(ListRows(loading.Control(Form1::kList4)),
                                 ListRows(loading.Control(Form1::kList2)),
                                 loading.intake().counts().fallbacks);
        });
    ::RemoveFontResourceW(foreign.c_str());
    // Runs after the window was unloaded. A release that succeeds here would mean that a
    // registration was left over, for instance from a batch that was undone and loaded again.
    for (const std::wstring& path : paths) {
      EXPECT_FALSE(fonts.RemoveResource(path)) << "registered once, released once: " << path;
    }
    return std::make_tuple(rows, places, fallbacks);
  };
  // The run to compare with: no race, and batches of one file.
  const auto [oneAtATime, itsPlaces, none] = load(0, 1);
  // The third registration is zipped.ttf, the last of the batch of two.ttf and zipped.ttf. The
  // foreign face is thus in the table when that batch is looked at, and belongs to neither file.
  const auto [batched, places, fallbacks] = load(3, 64);
  EXPECT_EQ(batched, oneAtATime);
  EXPECT_EQ(places, itsPlaces);
  EXPECT_EQ(none, 0);
  // The batch with the foreign face in it is the one that fell back. The files before and after it
  // needed no second way.
  EXPECT_EQ(fallbacks, 1);
  EXPECT_FALSE(Contains(batched, L"Mivora Fixture Zipped Deep")) << "the other program's face";
}

// The font table reads one file's family leniently, from bytes its reader of
// name tables cannot take, and another file of the same batch names exactly
// that text: the face is still the first file's, as one file at a time has it.
void Form1Test::ExpectTheLenientFaceWithItsOwnFile(const wchar_t* lenientFixture) {
  std::wstring commandLine;
  // The order places the files: the first comes alone and the next two together, so the lenient
  // file and sjis-shadow.ttf, which names the same text, can meet in the batch after those.
  for (const wchar_t* fixture :
       {L"one.ttf", L"two.ttf", L"zipped.ttf", lenientFixture, L"sjis-shadow.ttf"}) {
    commandLine += (commandLine.empty() ? L"" : L" ") + Path(fixture);
  }
  const auto load = [&](std::size_t largestBatch) {
    return LoadInBatches(fonts, largestBatch, commandLine, [](Form1& loading) {
      return std::make_tuple(ListRows(loading.Control(Form1::kList4)),
                             ListRows(loading.Control(Form1::kList2)),
                             ListRows(loading.form4().Control(mivtray::Form4::kList1)));
    });
  };
  const auto oneAtATime = load(1);
  const auto batched = load(RegistrationRun::kLargestBatch);
  EXPECT_EQ(std::get<0>(batched), std::get<0>(oneAtATime));
  EXPECT_EQ(std::get<1>(batched), std::get<1>(oneAtATime));
  EXPECT_EQ(std::get<2>(batched), std::get<2>(oneAtATime));
  const Rows& rows = std::get<0>(oneAtATime);
  const auto lenient = std::find(rows.begin(), rows.end(), L"Mivora Lenient \u30fb");
  // Must stop the test when the face is missing, since the position is used as an index right
  // below.
  ASSERT_NE(lenient, rows.end());
  // The row's number in the face list finds its file in the list of places. The check is made on
  // the run of one file at a time, and the equalities above carry it over to the batched run.
  EXPECT_EQ(std::get<1>(oneAtATime)[static_cast<std::size_t>(lenient - rows.begin())],
            Path(lenientFixture));
}

TEST_F(Form1Test, ABatchLeavesAFaceTheTableReadsOtherwiseWithItsOwnFile) {
  ExpectTheLenientFaceWithItsOwnFile(L"sjis-lenient.ttf");
}

// The same when that file also names, in German, a family that is installed:
// a face that was there before the batch accounts for no file.
TEST_F(Form1Test, ABatchLeavesAFaceTheTableReadsOtherwiseWithItsFileThatAlsoNamesAnInstalledOne) {
  ExpectTheLenientFaceWithItsOwnFile(L"sjis-lenient-german.ttf");
}

// The system's font table, counting every registration and release that it took.
class CountingFontTable final : public FontTable {
 public:
  explicit CountingFontTable(FontTable& real) : real_(real) {}
  bool AddResource(const std::wstring& path) override {
    const bool added = real_.AddResource(path);
    // Refused calls are left out, so a path gets an entry only once it was really registered. The
    // two maps are then equal exactly when each path was released as often as it was registered.
    if (added) ++registered[path];
    return added;
  }
  bool RemoveResource(const std::wstring& path) override {
    const bool removed = real_.RemoveResource(path);
    if (removed) ++released[path];
    return removed;
  }
  void BroadcastFontChange() override { real_.BroadcastFontChange(); }
  void SendPendingNotice() override { real_.SendPendingNotice(); }
  bool SendingNotice() const override { return real_.SendingNotice(); }
  FaceNameList FaceNames() override { return real_.FaceNames(); }
  FaceStyleList FaceStyles(const std::wstring& face) override { return real_.FaceStyles(face); }
  void FontChangeNoticed() override { real_.FontChangeNoticed(); }

  std::map<std::wstring, int> registered;
  std::map<std::wstring, int> released;

 private:
  FontTable& real_;
};

// A handler that fails with an exception, in the middle of a load that a later
// start handed over, ends the program as a close does: each registration is
// released once.
TEST_F(Form1Test, AHandlerThatFailsEndsTheProgramAsACloseDoes) {
  const std::wstring commandLine = Path(L"one.ttf") + L" " + Path(L"trio.ttc") + L" " +
                                   Path(L"two.ttf") + L" " + Path(L"jp.ttf");
  // Three depths of the same load, so that the failure meets different amounts of work already
  // done.
  for (const int failAt : {3, 12, 40}) {
    CountingFontTable counting(fonts);
    EventQueueMemory failing;
    testing::RecordingEnd ended;
    Form1 loading(Platform{counting, files, store, programs, failing, boxes, codePages}, ended,
                  folder.path());
    ASSERT_TRUE(loading.Create());
    // Loaded with nothing first, so that the files come in by the message below and the failing
    // yield lies in the handed-over load, not in the start.
    ASSERT_TRUE(loading.Form_Load(L""));
    failing.At(failAt, [] { throw std::runtime_error("a handler failed"); });
    // The size is in bytes and takes in the closing null, hence one more than the text's length,
    // times the size of a wchar_t.
    COPYDATASTRUCT data{0x4D495654, static_cast<DWORD>((commandLine.size() + 1) * sizeof(wchar_t)),
                        const_cast<wchar_t*>(commandLine.c_str())};
    ::SendMessageW(loading.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    testing::DispatchWaiting();  // the handed-over load runs in a message of its own
    EXPECT_EQ(ended.ends, 1) << "failing at yield " << failAt;
    // Two empty maps would be equal too. This makes sure that the failure came after at least one
    // file was registered. Form_Unload is not called here: the releases must come from the
    // failure's own ending.
    EXPECT_FALSE(counting.registered.empty()) << "failing at yield " << failAt;
    EXPECT_EQ(counting.released, counting.registered) << "failing at yield " << failAt;
  }
}

// The file system, where the start's cleanup of the work folder is held at
// its first entry until the test lets it go on (at most ten seconds).
class HeldCleanupFileSystem final : public FileSystem {
 public:
  // The event is reset by hand and starts unset. Once GoOn has set it, it stays set, and all later
  // entries of the cleanup pass without waiting.
  HeldCleanupFileSystem(FileSystem& real, std::wstring workFolder)
      : real_(real),
        workFolder_(std::move(workFolder)),
        goOn_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~HeldCleanupFileSystem() override { ::CloseHandle(goOn_); }
  void GoOn() { ::SetEvent(goOn_); }

  std::vector<ListedEntry> List(const std::wstring& pattern, std::uint32_t mask) override {
    return real_.List(pattern, mask);
  }
  std::optional<std::uint32_t> Attributes(const std::wstring& path) override {
    return real_.Attributes(path);
  }
  std::unique_ptr<OpenedEntry> OpenAsItself(const std::wstring& path) override {
    // Only paths that begin with the work folder wait, so opening the fonts being loaded is not
    // held up. The limit of 10,000 milliseconds keeps a start that does wait for the cleanup from
    // hanging the test for good.
    if (path.compare(0, workFolder_.size(), workFolder_) == 0) ::WaitForSingleObject(goOn_, 10000);
    return real_.OpenAsItself(path);
  }
  bool CanOpenForReading(const std::wstring& path) override {
    return real_.CanOpenForReading(path);
  }
  std::unique_ptr<ReadableFile> OpenForReading(const std::wstring& path) override {
    return real_.OpenForReading(path);
  }
  std::wstring WindowsFolder() override { return real_.WindowsFolder(); }
  std::wstring LongPathName(const std::wstring& path) override { return real_.LongPathName(path); }

 private:
  FileSystem& real_;
  std::wstring workFolder_;
  HANDLE goOn_;
};

// Leftovers in the work folder, however many, do not hold the start: the
// command line's font is listed while the cleanup still runs, which then ends.
TEST_F(Form1Test, TheStartListsItsFontsWhileTheWorkFolderIsCleaned) {
  const std::wstring work = files.WindowsFolder() + L"\\temp\\mivora_worktemp";
  for (const std::wstring& made : {files.WindowsFolder() + L"\\temp", work, work + L"\\old"}) {
    ::CreateDirectoryW(made.c_str(), nullptr);
  }
  ::CopyFileW(Path(L"two.ttf").c_str(), (work + L"\\old\\left.ttf").c_str(), FALSE);
  // Declared before the window and so destroyed after it: the event must not be closed while a
  // cleanup started by that window can still wait on it.
  HeldCleanupFileSystem held(files, work);
  {
    Form1 starting(Platform{fonts, held, store, programs, events, boxes, codePages}, end,
                   folder.path());
    ASSERT_TRUE(starting.Create());
    ASSERT_TRUE(starting.Form_Load(Path(L"one.ttf")));
    EXPECT_EQ(ListRows(starting.Control(Form1::kList4)), (Rows{L"Mivora Fixture One"}));
    // The leftover file is still there although the font is listed. A start that waited for the
    // cleanup would get here with the file gone.
    EXPECT_NE(::GetFileAttributesW((work + L"\\old\\left.ttf").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the cleanup still runs";
    held.GoOn();
    // Looks up to 2000 times, 10 milliseconds apart, so at least 20 seconds in all, and stops as
    // soon as the folder itself is gone.
    for (int wait = 0; wait < 2000 && ::GetFileAttributesW(work.c_str()) != INVALID_FILE_ATTRIBUTES;
         ++wait) {
      ::Sleep(10);
    }
    EXPECT_EQ(::GetFileAttributesW(work.c_str()), INVALID_FILE_ATTRIBUTES) << "the cleanup ended";
    starting.Form_Unload();
  }
}

// Closing the main window ends the program inside the yield: nothing after it runs.
struct ProgramEnded {};

TEST_F(Form1Test, ClosingAtAYieldOfARegistrationLeavesNoFontRegistered) {
  // Hides the fixture's file system of the same name, which is why the lambda below says
  // this->files.
  const std::wstring files[] = {Path(L"one.ttf"), Path(L"trio.ttc"), Path(L"jp.ttf")};
  const auto loadAndCloseAt = [&](int yield) {
    EventQueueMemory closing;
    Form1 loading(Platform{fonts, this->files, store, programs, closing, boxes, codePages}, end,
                  folder.path());
    EXPECT_TRUE(loading.Create());
    loading.Form_Load(L"");
    closing.At(yield, [&] {
      ::SendMessageW(loading.hwnd(), WM_CLOSE, 0, 0);
      // Thrown once WM_CLOSE has been handled. It leaves NewFontsPicup in the middle of its work,
      // so nothing behind the yield runs, neither the remaining files nor Form_Unload. What is
      // released, the close itself has released.
      throw ProgramEnded{};
    });
    try {
      for (const std::wstring& file : files) loading.NewFontsPicup(file);
      loading.Form_Unload();
    } catch (const ProgramEnded&) {
    }
    return closing.Calls();
  };
  // Yields count from 1, so 0 closes at none of them. This run goes through to Form_Unload and
  // tells how many yields there are to try.
  const int yields = loadAndCloseAt(0);
  // Every yield up to the first row of each file, a sample of the rest.
  for (int yield = 1; yield <= yields; yield += yield < 12 ? 1 : 11) {
    // The step is 1 below yield 12 and 11 from there on: 11, 12, 23, 34. Each round looks at the
    // table before the next, so that a font left registered is put down to its own yield.
    loadAndCloseAt(yield);
    const Rows names = *fonts.FaceNames();
    for (const wchar_t* face :
         {L"Mivora Fixture One", L"Mivora Fixture Trio A", L"Mivora Fixture JP"}) {
      EXPECT_FALSE(Contains(names, face))
          << ::testing::PrintToString(std::wstring(face)) << " after closing at yield " << yield;
    }
  }
}

TEST_F(Form1Test, ReleasingEveryRowDisablesTheSampleButton) {
  // Loading leaves the sample button disabled. It is therefore enabled by hand before the release,
  // or the last check would hold without the release doing anything.
  LoadWith({L"one.ttf", L"two.ttf"});
  ::EnableWindow(Control(Form1::kCommand1), TRUE);
  ::SendMessageW(Control(Form1::kList4), LB_SETSEL, TRUE, -1);

  ClickRelease();
  EXPECT_TRUE(Faces().empty());
  EXPECT_TRUE(ListRows(Control(Form1::kList2)).empty());
  EXPECT_FALSE(::IsWindowEnabled(Control(Form1::kCommand1)));
}

TEST_F(Form1Test, ReleasingWithNothingSelectedOnlyBeeps) {
  LoadWith({L"one.ttf"});
  ::SendMessageW(Control(Form1::kList4), LB_SETSEL, FALSE, -1);
  ClickRelease();
  EXPECT_EQ(boxes.Beeps(), 1);
  EXPECT_EQ(Faces().size(), 1u);
}

TEST_F(Form1Test, ClosingReleasesEveryListedFileWritesTheVerticalFaceSettingAndEnds) {
  LoadWith({L"one.ttf", L"trio.ttc"});
  // Form_Load unticked the item, as no setting was stored, so one click ticks it. The value
  // written at closing then differs from the state the window started with.
  form.Tategaki_Click();
  ASSERT_TRUE(form.TategakiChecked());

  ::SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
  // This end only counts, so the call above returns and the test can look at the table and the
  // settings afterwards.
  EXPECT_EQ(end.ends, 1);
  const Rows names = *fonts.FaceNames();
  for (const wchar_t* face : {L"Mivora Fixture One", L"Mivora Fixture Trio A",
                              L"Mivora Fixture Trio B", L"Mivora Fixture Trio C"}) {
    EXPECT_FALSE(Contains(names, face));
  }
  EXPECT_EQ(Stored(L"TATEGAKIval"), L"1");
}

TEST_F(Form1Test, TheMenuItemTurnsVerticalFacesOnForFilesLoadedAfterwards) {
  LoadWith({L"jp.ttf"});
  ASSERT_EQ(Faces(), (Rows{L"Mivora Fixture JP"}));
  ::SendMessageW(form.hwnd(), WM_COMMAND, Form1::kTategaki, 0);
  EXPECT_TRUE(form.TategakiChecked());
  EXPECT_EQ(form.NewFontsPicup(Path(L"trio.ttc")), kTrue);
  // The row of jp.ttf stays as it was, without a vertical one added. Only the file loaded after
  // the click brings its vertical faces, all of them before its upright ones.
  EXPECT_EQ(Faces(),
            (Rows{L"Mivora Fixture JP", L"@Mivora Fixture Trio A", L"@Mivora Fixture Trio B",
                  L"@Mivora Fixture Trio C", L"Mivora Fixture Trio A", L"Mivora Fixture Trio B",
                  L"Mivora Fixture Trio C"}));
}

TEST_F(Form1Test, TellsTheUserWhenTheSettingsProgramIsMissing) {
  LoadWith({});
  ::SendMessageW(form.hwnd(), WM_COMMAND, Form1::kConfig, 0);
  // ASSERT, because the lines below take the first box without looking whether there is one.
  ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
  EXPECT_EQ(
      boxes.ShownBoxes()[0].text,
      L"設定ソフト mivconf.exe が呼び出せません\rMivora と同じ場所に mivconf.exe を置いて下さい");
  EXPECT_EQ(boxes.ShownBoxes()[0].style, 16);
  EXPECT_EQ(boxes.ShownBoxes()[0].title, L"エラー");
}

}  // namespace
}  // namespace mivora
