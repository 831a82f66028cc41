// The face list's rows drawn in their own faces: toggled from the list's
// menu and kept in the settings, with the rows, their height and their texts
// as before; a face that cannot draw its own name shows a sample beside it.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "mivtray/face_row_painter.h"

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
  LoadWith(
      {L"one.ttf", L"sjis-shadow.ttf", L"symbol.ttf", L"styles-regular.ttf", L"styles-bold.ttf"});
  const Rows rows = testing::ListRows(List());
  ASSERT_EQ(rows, (Rows{L"Mivora Fixture One", L"ミボラ シャドウ", L"Mivora Fixture Symbol",
                        L"Mivora Fixture Styles", L"Mivora Fixture Styles Bold"}));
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
           Case{{L"Mivora Fixture Symbol", std::nullopt}, false, L"AaBbCc"},
           Case{{L"Mivora Nowhere At All", std::nullopt}, false, L""},
       }) {
    const FaceRowPainter::Shown shown = painter.HowShown(dc, c.face.Text(), c.face);
    EXPECT_EQ(shown.name, c.name) << c.face.Text();
    EXPECT_EQ(shown.sample, c.sample) << c.face.Text();
  }
  ::ReleaseDC(List(), dc);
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
  ::ReleaseDC(List(), dc);
}

}  // namespace
}  // namespace mivora
