// Seeing many faces at once, on the real mivtray.exe with real keys and
// pointer: rows by name, a row's file from the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/win32/ole_session.h"
#include "file_drag.h"
#include "list_driving_fixture.h"
#include "mivtray/form3.h"

namespace mivora {
namespace {

using testing::RunningProgram;
using testing::WaitUntil;
using Mivtray = mivtray::Form1;
using Rows = std::vector<std::wstring>;

// Drives the real program through keys, pointer and dropped files, and reads the outcome back from
// its list boxes, window titles, stored settings, the clipboard and the screen. Each test copies
// its fonts into the fixture's folder, installs and starts the program there, and closes it at the
// end. Input reaches whichever window is in front, so tests settle a window before typing and poll
// for an effect before they build on it. ScreenPixels and InkOfRows turn what is drawn into
// numbers, for checks that no window message can answer.
class CompareTest : public testing::ListDrivingTest {
 protected:
  // Opens the list's menu from the keyboard and chooses an item by its letter.
  static void ChooseFromTheListsMenu(HWND form, WORD letter) {
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_TRUE(SettleInFront(form));
    testing::PressKeys({VK_SHIFT, VK_F10});
    // The letter must wait for the menu: pressed too early, it would go to the list as an ordinary
    // key.
    ASSERT_TRUE(WaitUntil([&] { return ShownMenu() != nullptr; }, 3000));
    testing::PressKeys({letter});
    ASSERT_TRUE(WaitUntil([&] { return ShownMenu() == nullptr; }, 3000));
  }
  // Gives a placeholder while the clipboard cannot be opened, for instance because another process
  // holds it, and an empty string when it has no Unicode text. Neither matches a path, so a caller
  // can poll until the copy arrives.
  static std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return L"(no clipboard)";
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
      // The handle stays the clipboard's own: the text is copied out before the clipboard closes,
      // and the memory is unlocked but not freed.
      if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) text = chars;
      ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
  }
  // The path list runs parallel to the face list: row n here is the file of face row n, so a
  // collection's path comes once for each of its faces.
  static Rows Paths(HWND form) { return testing::ListRows(::GetDlgItem(form, Mivtray::kList2)); }
};

TEST_F(CompareTest, TheListsMenuCopiesTheChosenRowsPathsAndShowsTheFileInItsFolder) {
  const std::wstring one = folder.Copy(L"one.ttf");
  const std::wstring trio = folder.Copy(L"trio.ttc");
  RunningProgram mivtray(Install(L"mivtray.exe"), one + L" " + trio);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  // One row from the single font and three from the collection.
  ASSERT_EQ(RowCount(list), 4);
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_CONTROL, 'A'});
  ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) == 4; }, 3000));
  ChooseFromTheListsMenu(form, 'C');
  // Polls only for the start of the text, since the copy arrives some time after the menu closes;
  // the exact text is compared once it is there.
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText().find(one) == 0; }, 3000));
  EXPECT_EQ(ClipboardText(), one + L"\r\n" + trio + L"\r\n" + trio + L"\r\n" + trio + L"\r\n")
      << "a line a row";

  // Reduces the choice from four rows to the first, so the next menu command concerns one.ttf
  // alone.
  testing::ClickAt(RowPoint(list, 0));
  ASSERT_TRUE(OnlyRowChosen(list, 0));
  ChooseFromTheListsMenu(form, 'L');
  // The last part of the path, without its backslash: for C:\a\b this is b.
  const std::wstring folderName = folder.path().substr(folder.path().rfind(L'\\') + 1);
  EXPECT_TRUE(
      WaitUntil([&] { return testing::FindAnyWindow(L"ExplorerWClass", folderName); }, 10000))
      << "the shell shows the file's folder";
  // The folder window belongs to the shell and would outlive the program, so the test closes it
  // itself.
  if (HWND shown = testing::FindAnyWindow(L"ExplorerWClass", folderName)) {
    ::PostMessageW(shown, WM_CLOSE, 0, 0);
  }
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// Rows by name: a family loaded in two drops and a collection; a release of
// one row takes its file and leaves the others; the next start lists by name.
TEST_F(CompareTest, RowsByNameKeepAFamilyTogetherThroughDropsAReleaseAndARestart) {
  const std::wstring bold = folder.Copy(L"styles-bold.ttf");
  const std::wstring regular = folder.Copy(L"styles-regular.ttf");
  const std::wstring trio = folder.Copy(L"trio.ttc");
  const std::wstring two = folder.Copy(L"two.ttf");
  // Name order puts the regular face before Bold, because its name is the beginning of the other,
  // and Trio before Two.
  const Rows byName{L"Mivora Fixture Styles", L"Mivora Fixture Styles Bold",
                    L"Mivora Fixture Trio A", L"Mivora Fixture Trio B",
                    L"Mivora Fixture Trio C", L"Mivora Fixture Two"};
  {
    RunningProgram mivtray(Install(L"mivtray.exe"), L"");
    HWND form = StartAndWait(mivtray);
    ASSERT_NE(form, nullptr);
    HWND list = ::GetDlgItem(form, Mivtray::kList4);
    ChooseFromTheListsMenu(form, 'O');
    // Checked while the program still runs, so a setting written only at exit would fail here.
    EXPECT_TRUE(WaitUntil([&] { return Stored(L"FaceListByName") == L"1"; }, 3000))
        << "kept at once";
    // OLE drag and drop needs OLE initialised on the dragging thread, so the session is opened
    // before the first drop and lasts through both.
    win32::OleSession ole;
    RECT inner{};
    ::GetClientRect(list, &inner);
    POINT middle{inner.right / 2, inner.bottom / 2};
    ::ClientToScreen(list, &middle);
    // Neither drop is in name order, and the second brings a face that belongs above all rows
    // already listed. Waiting for two rows first keeps the drops apart.
    ASSERT_TRUE(testing::DragFilesTo({two, bold}, middle));
    ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 2; }, 10000));
    ASSERT_TRUE(testing::DragFilesTo({trio, regular}, middle));
    ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 6; }, 10000));
    EXPECT_EQ(testing::ListRows(list), byName);
    EXPECT_EQ(Paths(form), (Rows{regular, bold, trio, trio, trio, two})) << "aligned row for row";

    BringToFront(form);
    testing::ClickAt(RowPoint(list, 3));  // Trio B
    ASSERT_TRUE(OnlyRowChosen(list, 3));
    testing::PressKeys({VK_DELETE});
    // Deleting the one chosen face releases the whole collection, so three of the six rows go.
    ASSERT_TRUE(WaitUntil([&] { return RowCount(list) == 3; }, 5000));
    EXPECT_EQ(
        testing::ListRows(list),
        (Rows{L"Mivora Fixture Styles", L"Mivora Fixture Styles Bold", L"Mivora Fixture Two"}));
    EXPECT_EQ(Paths(form), (Rows{regular, bold, two}));
    // Rows 2 to 4 went, and row 2 is now Mivora Fixture Two. In the order of loading, that index
    // would be the regular face instead.
    EXPECT_TRUE(OnlyRowChosen(list, 2)) << "the release's choice counts the rows as they show";
    EXPECT_FALSE(FaceInTable(L"Mivora Fixture Trio B"));
    EXPECT_TRUE(CloseAndWait(mivtray, form));
  }
  // Runs the copy installed in the block above, whose program has ended by now, with the files in
  // an order unlike that of their names.
  RunningProgram again(folder.path() + L"\\mivtray.exe",
                       two + L" " + trio + L" " + bold + L" " + regular);
  HWND form = StartAndWait(again);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  EXPECT_EQ(testing::ListRows(list), byName) << "the next start lists by name";
  // The same menu item switches the order off again; the rows then follow the command line.
  ChooseFromTheListsMenu(form, 'O');
  EXPECT_EQ(
      testing::ListRows(list),
      (Rows{L"Mivora Fixture Two", L"Mivora Fixture Trio A", L"Mivora Fixture Trio B",
            L"Mivora Fixture Trio C", L"Mivora Fixture Styles Bold", L"Mivora Fixture Styles"}))
      << "unticked, in the order they came";
  EXPECT_EQ(Stored(L"FaceListByName"), L"0");
  EXPECT_TRUE(CloseAndWait(again, form));
}

// The pixels of a window's client area as the screen shows them, and its width.
std::pair<std::vector<DWORD>, int> ScreenPixels(HWND window) {
  RECT inner{};
  ::GetClientRect(window, &inner);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  // This is the device context of the whole screen, so anything covering the window is copied too.
  // Callers bring the window to the front first.
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = inner.right;
  // A negative height stores the top row first, so pixel (x, y) is at y * width + x, as the
  // callers index it.
  info.bmiHeader.biHeight = -inner.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::BitBlt(dc, 0, 0, inner.right, inner.bottom, screen, origin.x, origin.y, SRCCOPY);
  ::GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  // The bits belong to the bitmap and go with it, so they are copied before it is deleted.
  std::vector<DWORD> picture(pixels, pixels + inner.right * inner.bottom);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return {picture, static_cast<int>(inner.right)};
}

// The sample window compares the chosen faces, a line each: the lines name
// them, draw each in its own face, and scroll with the keys and the wheel.
TEST_F(CompareTest, TheSampleComparesEveryChosenFaceALineEach) {
  std::wstring files;
  for (const wchar_t* fixture : {L"styles-regular.ttf", L"styles-bold.ttf", L"styles-italic.ttf",
                                 L"styles-bolditalic.ttf", L"twin-mono.ttf"}) {
    files += (files.empty() ? L"" : L" ") + folder.Copy(fixture);
  }
  RunningProgram mivtray(Install(L"mivtray.exe"), files);
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  const Rows rows = testing::ListRows(list);
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_CONTROL, 'A'});
  RECT plus{};
  ::GetWindowRect(::GetDlgItem(form, Mivtray::kCommand1), &plus);
  testing::ClickAt({(plus.left + plus.right) / 2, (plus.top + plus.bottom) / 2});
  HWND sample = mivtray.WaitForWindow(L"MivoraForm3");
  ASSERT_NE(sample, nullptr);
  HWND lines = ::GetDlgItem(sample, mivtray::Form3::kCompared);
  // Waits for both conditions, as the control may exist before it is shown or filled.
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(lines) && RowCount(lines) == 5; }, 5000));
  EXPECT_EQ(testing::ListRows(lines), rows) << "a line a chosen face, named as its row";
  EXPECT_TRUE(testing::WindowText(sample).starts_with(L"比較 - 5 書体"))
      << testing::WindowText(sample);

  // Every line, each in its own face: their samples differ one from another.
  ::SetWindowPos(sample, HWND_TOP, 0, 0, 700, 300, SWP_NOMOVE);
  ASSERT_TRUE(SettleInFront(sample));
  ::RedrawWindow(lines, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto [pixels, width] = ScreenPixels(lines);
  const int height = static_cast<int>(::SendMessageW(lines, LB_GETITEMHEIGHT, 0, 0));
  std::vector<std::vector<DWORD>> samples;
  for (int line = 0; line < 5; ++line) {
    std::vector<DWORD> sampleColumn;
    for (int y = line * height + 2; y < (line + 1) * height - 2; ++y) {
      // Reads the right half only, to compare the samples; the names differ from line to line
      // anyway.
      for (int x = width / 2; x < width; ++x) sampleColumn.push_back(pixels[y * width + x]);
    }
    // If every pixel equals the first, the area is blank and no sample was drawn.
    EXPECT_NE(std::count(sampleColumn.begin(), sampleColumn.end(), sampleColumn.front()),
              static_cast<std::ptrdiff_t>(sampleColumn.size()))
        << "line " << line << " draws its sample";
    for (std::size_t other = 0; other < samples.size(); ++other) {
      EXPECT_NE(samples[other], sampleColumn) << "lines " << other << " and " << line;
    }
    samples.push_back(std::move(sampleColumn));
  }

  // Keys and the wheel scroll the lines, once they are more than show.
  ::SetWindowPos(sample, HWND_TOP, 0, 0, 700, 150, SWP_NOMOVE);
  ASSERT_TRUE(SettleInFront(sample));
  RECT place{};
  ::GetWindowRect(lines, &place);
  // Clicks just inside the top line to give the list the keyboard focus, without which End would
  // go elsewhere.
  testing::ClickAt({(place.left + place.right) / 2, place.top + 4});
  testing::PressKeys({VK_END});
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(lines, LB_GETTOPINDEX, 0, 0) > 0; }, 3000));
  testing::PointerTo({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // A positive amount turns the wheel away from the user, which scrolls up: five notches bring the
  // list from its end back to the top line.
  wheel.mi.mouseData = static_cast<DWORD>(WHEEL_DELTA * 5);
  ::SendInput(1, &wheel, sizeof wheel);
  EXPECT_TRUE(WaitUntil([&] { return ::SendMessageW(lines, LB_GETTOPINDEX, 0, 0) == 0; }, 3000));

  // One chosen face again: the Part's single sample.
  BringToFront(form);
  testing::ClickAt(RowPoint(list, 1));
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(lines); }, 3000));
  EXPECT_TRUE(testing::WindowText(sample).starts_with(L"Mivora Fixture Styles Bold (size"));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// How many pixels of each row of a list on the screen are not of the row's
// background, the colour most of them have: its text, chosen or not.
std::vector<int> InkOfRows(HWND list, int rows) {
  const auto [pixels, width] = ScreenPixels(list);
  const int height = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  std::vector<int> ink;
  for (int row = 0; row < rows; ++row) {
    std::map<DWORD, int> colours;
    for (int y = row * height + 1; y < (row + 1) * height - 1; ++y) {
      for (int x = 1; x + 1 < width; ++x)
        ++colours[pixels[static_cast<std::size_t>(y) * width + x]];
    }
    // The most frequent colour counts as background, whatever it is, so a highlighted row works as
    // well. With 900 white, 60 black and 40 grey pixels, the ink is 1000 - 900 = 100.
    int background = 0, all = 0;
    for (const auto& [colour, count] : colours) {
      background = std::max(background, count);
      all += count;
    }
    ink.push_back(all - background);
  }
  return ink;
}

// Faces of other scripts, whose names they cannot draw, show a sample in
// their own script beside their names in 書体で表示.
TEST_F(CompareTest, FacesOfOtherScriptsShowASampleBesideTheirNames) {
  // Stored before the program starts, so that the setting is there when its window opens.
  Store(L"Form1_Width", L"6000");
  RunningProgram mivtray(Install(L"mivtray.exe"), folder.Copy(L"script-thai.ttf") + L" " +
                                                      folder.Copy(L"script-hebrew.ttf") + L" " +
                                                      folder.Copy(L"script-symbols.ttf"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(testing::ListRows(list),
            (Rows{L"Mivora Fixture Thai", L"Mivora Fixture Hebrew", L"Mivora Fixture Symbols"}));
  ASSERT_TRUE(SettleInFront(form));
  // The baseline has to be taken before the menu command changes how the rows are drawn.
  const std::vector<int> plain = InkOfRows(list, 3);
  ChooseFromTheListsMenu(form, 'F');
  ASSERT_TRUE(WaitUntil([&] { return Stored(L"FaceListOwnFaces") == L"1"; }, 3000));
  ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::vector<int> ownFaces = InkOfRows(list, 3);
  for (int row = 0; row < 3; ++row) {
    // The margin keeps a slight difference in drawing from passing as a sample: a row with 300
    // pixels of ink before needs at least 321 now.
    EXPECT_GT(ownFaces[row], plain[row] + 20) << "row " << row << ": its name and a sample";
  }
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

// すべて選択 chooses every row holding the text typed in the find box, and
// no other, the first of them the current row.
TEST_F(CompareTest, TheFindBoxChoosesEveryRowHoldingItsText) {
  RunningProgram mivtray(
      Install(L"mivtray.exe"),
      folder.Copy(L"one.ttf") + L" " + folder.Copy(L"trio.ttc") + L" " + folder.Copy(L"two.ttf"));
  HWND form = StartAndWait(mivtray);
  ASSERT_NE(form, nullptr);
  HWND list = ::GetDlgItem(form, Mivtray::kList4);
  ASSERT_EQ(RowCount(list), 5);  // One, Trio A, Trio B, Trio C, Two
  ASSERT_TRUE(SettleInFront(form));
  testing::PressKeys({VK_CONTROL, 'F'});
  HWND box = FindBoxOf(form);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(IsActive(box));
  testing::TypeText(L"trio");
  // The title counts matching rows, not files: the three faces of the one collection give 3.
  EXPECT_TRUE(WaitUntil([&] { return testing::WindowText(box) == L"検索 - 3件"; }, 3000));
  testing::PressKeys({VK_MENU, 'L'});
  EXPECT_TRUE(WaitUntil(
      [&] {
        // Room for eight indices is enough, as the list has five rows.
        int chosen[8] = {};
        const LRESULT count =
            ::SendMessageW(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(chosen));
        return count == 3 && chosen[0] == 1 && chosen[1] == 2 && chosen[2] == 3 &&
               ::SendMessageW(list, LB_GETCARETINDEX, 0, 0) == 1;
      },
      3000));
  testing::PressKeys({VK_ESCAPE});
  // The box must be destroyed, not merely hidden, for this to hold.
  EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 3000));
  EXPECT_TRUE(CloseAndWait(mivtray, form));
}

}  // namespace
}  // namespace mivora
