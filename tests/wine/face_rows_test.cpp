// The face list's rows drawn in their own faces: toggled from the list's
// menu and kept in the settings, with the rows, their height and their texts
// as before; a face that cannot draw its own name shows a sample beside it.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mivtray/face_list/face_row_painter.h"

namespace mivora {
namespace {

using mivtray::FaceRowPainter;
using mivtray::Form1;
using Rows = std::vector<std::wstring>;

class FaceRowsTest : public testing::MainWindowTest {
 protected:
  void LoadWith(std::initializer_list<const wchar_t*> fixtures) {
    std::wstring commandLine;
    for (const wchar_t* fixture : fixtures) {
      if (!commandLine.empty()) commandLine += L" ";
      commandLine += folder.Copy(fixture);
    }
    form.Form_Load(commandLine);
    ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
    form.Faces().Redraw();
  }
  HWND List() { return form.Control(Form1::kList4); }
  void ClickMenuItem() { ::SendMessageW(form.hwnd(), WM_COMMAND, Form1::kOwnFaces, 0); }
  bool Ticked() {
    return (::GetMenuState(form.PopMENU(), Form1::kOwnFaces, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // The list's client area as it paints itself, pixel by pixel.
  std::vector<DWORD> Picture() {
    RECT inner{};
    ::GetClientRect(List(), &inner);
    HDC screen = ::GetDC(List());
    HDC dc = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = inner.right;
    info.bmiHeader.biHeight = -inner.bottom;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageW(List(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                   PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<DWORD> picture(pixels, pixels + inner.right * inner.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(List(), screen);
    return picture;
  }
};

// The pixels of one row of a picture of the list, left to right, top to bottom.
std::vector<DWORD> RowPixels(const std::vector<DWORD>& picture, int width, int height, int row) {
  const auto first = picture.begin() + static_cast<std::ptrdiff_t>(row) * height * width;
  return {first, first + static_cast<std::ptrdiff_t>(height) * width};
}

// How many pixels of the first columns of a row are darker than half grey,
// inside the focus rectangle's line.
int DarkPixels(const std::vector<DWORD>& row, int width, int columns) {
  const int height = static_cast<int>(row.size()) / width;
  int dark = 0;
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x < std::min(columns, width - 1); ++x) {
      const DWORD pixel = row[static_cast<std::size_t>(y) * width + x];
      if ((pixel & 0xFF) + (pixel >> 8 & 0xFF) + (pixel >> 16 & 0xFF) < 3 * 128) ++dark;
    }
  }
  return dark;
}

TEST_F(FaceRowsTest, TheMenuItemDrawsEveryRowInItsOwnFaceAndKeepsTheRowsAndTheSetting) {
  LoadWith({L"one.ttf", L"trio.ttc", L"styles-regular.ttf", L"styles-bold.ttf"});
  const Rows rows = testing::ListRows(List());
  ASSERT_EQ(rows.size(), 6u);
  const LRESULT height = ::SendMessageW(List(), LB_GETITEMHEIGHT, 0, 0);
  EXPECT_FALSE(Ticked()) << "off unless the settings say so";
  const std::vector<DWORD> plain = Picture();

  ClickMenuItem();
  EXPECT_TRUE(Ticked());
  EXPECT_EQ(Stored(L"FaceListOwnFaces"), L"1") << "kept at once";
  const std::vector<DWORD> ownFaces = Picture();
  EXPECT_NE(ownFaces, plain);
  EXPECT_EQ(testing::ListRows(List()), rows) << "the texts stay";
  EXPECT_EQ(::SendMessageW(List(), LB_GETITEMHEIGHT, 0, 0), height) << "and the rows' height";

  ClickMenuItem();
  EXPECT_FALSE(Ticked());
  EXPECT_EQ(Stored(L"FaceListOwnFaces"), L"0");
  EXPECT_EQ(Picture(), plain) << "off, the rows look as a plain list box draws them";
}

TEST_F(FaceRowsTest, AStartWithTheSettingOnDrawsInOwnFacesFromTheStart) {
  Store(L"FaceListOwnFaces", L"1");
  LoadWith({L"one.ttf"});
  EXPECT_TRUE(Ticked());
  const std::vector<DWORD> ownFaces = Picture();
  ClickMenuItem();
  EXPECT_NE(Picture(), ownFaces);
}

// A face draws its own name when it has each of its characters; a symbol
// font or a Latin font with a Japanese name shows a sample of what it has,
// and a face not in the table shows nothing of its own.
TEST_F(FaceRowsTest, AFaceThatCannotDrawItsOwnNameShowsASampleOfWhatItHas) {
  LoadWith({L"one.ttf", L"sjis-shadow.ttf", L"symbol.ttf", L"styles-regular.ttf",
            L"styles-bold.ttf", L"script-thai.ttf", L"script-hebrew.ttf", L"script-symbols.ttf"});
  const Rows rows = testing::ListRows(List());
  ASSERT_EQ(rows,
            (Rows{L"Mivora Fixture One", L"ミボラ シャドウ", L"Mivora Fixture Symbol",
                  L"Mivora Fixture Styles", L"Mivora Fixture Styles Bold", L"Mivora Fixture Thai",
                  L"Mivora Fixture Hebrew", L"Mivora Fixture Symbols"}));
  FaceRowPainter painter;
  HDC dc = ::GetDC(List());
  struct Case {
    ListedFace face;
    bool name;
    std::wstring sample;
  };
  const FaceStyle bold{L"Bold", 700, false};
  for (const Case& c : {
           Case{{L"Mivora Fixture One", std::nullopt}, true, L""},
           Case{{L"Mivora Fixture Styles", bold}, true, L""},
           Case{{L"ミボラ シャドウ", std::nullopt}, false, L"AaBbCc"},
           // A symbol font's characters at the bytes' codes.
           Case{{L"Mivora Fixture Symbol", std::nullopt}, false, L"AaBbCc"},
           // A sample in the script each covers.
           Case{{L"Mivora Fixture Thai", std::nullopt}, false, L"กขคงจ"},
           Case{{L"Mivora Fixture Hebrew", std::nullopt}, false, L"אבגדה"},
           Case{{L"Mivora Fixture Symbols", std::nullopt}, false, L"★♠♣♥♦"},
           Case{{L"Mivora Nowhere At All", std::nullopt}, false, L""},
       }) {
    const FaceRowPainter::Shown shown = painter.HowShown(dc, c.face.Text(), c.face);
    EXPECT_EQ(shown.name, c.name) << c.face.Text();
    EXPECT_EQ(shown.sample, c.sample) << c.face.Text();
  }
  ::ReleaseDC(List(), dc);
}

// The Bold came first and names its style; drawn in its own face it is
// drawn in its weight, the regular's row in the regular.
TEST_F(FaceRowsTest, AStylesRowIsDrawnInItsOwnWeight) {
  Store(L"FaceListOwnFaces", L"1");
  LoadWith({L"styles-bold.ttf", L"styles-regular.ttf"});
  ASSERT_EQ(testing::ListRows(List()),
            (Rows{L"Mivora Fixture Styles Bold", L"Mivora Fixture Styles"}));
  ::SendMessageW(List(), LB_SETSEL, FALSE, -1);  // no row highlighted
  RECT inner{};
  ::GetClientRect(List(), &inner);
  const int height = static_cast<int>(::SendMessageW(List(), LB_GETITEMHEIGHT, 0, 0));
  const std::vector<DWORD> picture = Picture();
  // The family's name begins both rows: its first columns hold the same letters.
  const int columns = 5 * height;
  const int bold = DarkPixels(RowPixels(picture, inner.right, height, 0), inner.right, columns);
  const int regular = DarkPixels(RowPixels(picture, inner.right, height, 1), inner.right, columns);
  EXPECT_GT(regular, 0);
  EXPECT_GT(bold * 100, regular * 150) << "bold " << bold << ", regular " << regular;
}

// Faces the table takes that draw nothing a row could show: each row shows
// its name all the same, in the list's font.
TEST_F(FaceRowsTest, NoRowIsBlankWhateverItsFaceDraws) {
  Store(L"FaceListOwnFaces", L"1");
  std::wstring commandLine;
  for (const wchar_t* odd : {L"ascent-zero.ttf", L"ascent-huge.ttf", L"ascent-below.ttf",
                             L"no-ink.ttf", L"broken-glyphs.ttf"}) {
    commandLine +=
        (commandLine.empty() ? L"" : L" ") + folder.Copy(std::wstring(L"hostile\\") + odd, odd);
  }
  form.Form_Load(commandLine);
  ::ShowWindow(form.hwnd(), SW_SHOWNORMAL);
  form.Faces().Redraw();
  const Rows rows = testing::ListRows(List());
  ASSERT_EQ(rows.size(), 5u);
  ::SendMessageW(List(), LB_SETSEL, FALSE, -1);  // no row highlighted
  RECT inner{};
  ::GetClientRect(List(), &inner);
  const int height = static_cast<int>(::SendMessageW(List(), LB_GETITEMHEIGHT, 0, 0));
  const std::vector<DWORD> picture = Picture();
  for (int row = 0; row < 5; ++row) {
    EXPECT_GT(DarkPixels(RowPixels(picture, inner.right, height, row), inner.right, inner.right), 0)
        << "a blank row: " << ::testing::PrintToString(rows[row]);
  }
}

// A face released and loaded again from another file of other outlines: the
// row draws the new file's glyphs, not those of a font held from the old.
TEST_F(FaceRowsTest, AFaceLoadedAgainFromAnotherFileIsDrawnFromThatFile) {
  Store(L"FaceListOwnFaces", L"1");
  LoadWith({L"twin-sans.ttf"});
  ASSERT_EQ(testing::ListRows(List()), (Rows{L"Mivora Fixture Twin"}));
  ::SendMessageW(List(), LB_SETSEL, FALSE, -1);
  const std::vector<DWORD> sans = Picture();
  ::SendMessageW(List(), LB_SETSEL, TRUE, 0);
  ::SendMessageW(form.Control(Form1::kCommand2), BM_CLICK, 0, 0);
  ASSERT_EQ(testing::ListRows(List()), Rows{});

  form.List4_OLEDragDrop({folder.Copy(L"twin-mono.ttf")});
  ASSERT_EQ(testing::ListRows(List()), (Rows{L"Mivora Fixture Twin"}));
  ::SendMessageW(List(), LB_SETSEL, FALSE, -1);
  form.Faces().Redraw();
  EXPECT_NE(Picture(), sans) << "drawn from the released file";
}

TEST_F(FaceRowsTest, KeepsTheFontsOfTheFacesDrawnLastAndNoMore) {
  LoadWith({});
  FaceRowPainter painter;
  HDC dc = ::GetDC(List());
  for (int face = 0; face < 300; ++face) {
    const ListedFace listed{L"Mivora Row " + std::to_wstring(face), std::nullopt};
    painter.HowShown(dc, listed.Text(), listed);
  }
  EXPECT_EQ(painter.FontsKept(), FaceRowPainter::kMostFonts);
  // A list as high as a screen: the fonts of every row in sight, twice over.
  painter.SetRowsInSight(175);
  for (int face = 0; face < 400; ++face) {
    const ListedFace listed{L"Mivora Row " + std::to_wstring(face), std::nullopt};
    painter.HowShown(dc, listed.Text(), listed);
  }
  EXPECT_EQ(painter.FontsKept(), 350u);
  ::ReleaseDC(List(), dc);
}

}  // namespace
}  // namespace mivora
