// A family in a file per style, on the real font table: every style file is
// listed, each style is drawn as itself, and a copy of a style is no new one.
#include <gtest/gtest.h>

#include "common/win32/ole_session.h"
#include "main_window_fixture.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form3;
using mivtray::Form4;
using testing::ListRows;
using Rows = std::vector<std::wstring>;

constexpr wchar_t kFamily[] = L"Mivora Fixture Styles";

class StylesTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    form.Form_Load(L"");
  }
  // The style files (regular, bold, italic, bolditalic) in a folder of their own.
  std::wstring StyleFolder(std::initializer_list<const wchar_t*> styles) {
    const std::wstring made = folder.path() + L"\\styles";
    ::CreateDirectoryW(made.c_str(), nullptr);
    for (const wchar_t* style : styles) {
      const std::wstring name = std::wstring(L"styles-") + style + L".ttf";
      ::CopyFileW(testing::FixturePath(name).c_str(), (made + L"\\" + name).c_str(), FALSE);
    }
    return made;
  }
  std::wstring Style(const wchar_t* style) {
    return folder.Copy(std::wstring(L"styles-") + style + L".ttf");
  }
  void Drop(std::vector<std::wstring> paths) { form.List4_OLEDragDrop(std::move(paths)); }
  Rows Faces() { return ListRows(form.Control(Form1::kList4)); }
  Rows Paths() { return ListRows(form.Control(Form1::kList2)); }
  Rows Errors() {
    return form.form4().IsLoaded() ? ListRows(form.form4().Control(Form4::kList1)) : Rows{};
  }
  // The styles of the family, as this program can use them now.
  std::vector<std::wstring> Styles() {
    std::vector<std::wstring> names;
    const FaceStyleList styles = fonts.FaceStyles(kFamily);
    for (const FaceStyle& style : *styles) names.push_back(style.name);
    return testing::Sorted(names);
  }
  // The style of the face that the sample label draws with, as the font names it.
  std::wstring SampleStyle() {
    HWND label = form.form3().Control(Form3::kLabel1);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(label);
    const HGDIOBJ old = ::SelectObject(dc, font);
    std::vector<char> metrics(::GetOutlineTextMetricsW(dc, 0, nullptr));
    std::wstring name;
    if (!metrics.empty()) {
      auto* outline = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
      ::GetOutlineTextMetricsW(dc, static_cast<UINT>(metrics.size()), outline);
      name = reinterpret_cast<const wchar_t*>(
          metrics.data() + reinterpret_cast<std::uintptr_t>(outline->otmpStyleName));
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    return name;
  }
  // Each style file gets a row, the family's name alone for the regular,
  // with its style's name for any other, whichever came first.
  void ExpectBothListed(const wchar_t* firstStyle, const wchar_t* secondStyle, bool oneDrop) {
    const std::wstring first = Style(firstStyle);
    const std::wstring second = Style(secondStyle);
    if (oneDrop) {
      Drop({first, second});
    } else {
      Drop({first});
      Drop({second});
    }
    const auto row = [](const wchar_t* style) {
      return std::wstring(style) == L"bold" ? std::wstring(kFamily) + L" Bold" : kFamily;
    };
    EXPECT_EQ(Faces(), (Rows{row(firstStyle), row(secondStyle)}));
    EXPECT_EQ(Paths(), (Rows{first, second}));
    EXPECT_EQ(Errors(), Rows{});
    EXPECT_EQ(Styles(), (Rows{L"Bold", L"Regular"}));
  }
  void Choose(int row) {
    HWND list = form.Control(Form1::kList4);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, row);
    ::SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
    ::SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(Form1::kList4, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
  }

  win32::OleSession ole;
};

TEST_F(StylesTest, AFolderOfAFamilysFourStyleFilesListsEveryFile) {
  const std::wstring styles = StyleFolder({L"regular", L"bold", L"italic", L"bolditalic"});
  Drop({styles});

  // The folder's order: the Bold comes first, and names its style all the same.
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Styles Bold", L"Mivora Fixture Styles Bold Italic",
                           L"Mivora Fixture Styles Italic", L"Mivora Fixture Styles"}));
  EXPECT_EQ(Paths(), (Rows{styles + L"\\styles-bold.ttf", styles + L"\\styles-bolditalic.ttf",
                           styles + L"\\styles-italic.ttf", styles + L"\\styles-regular.ttf"}));
  EXPECT_EQ(Errors(), Rows{});
  EXPECT_EQ(Styles(), (Rows{L"Bold", L"Bold Italic", L"Italic", L"Regular"}));
}

// Each order in a test of its own: under Wine a release leaves some of a
// font's names in the table, so that the next case would not start afresh.
TEST_F(StylesTest, TheBoldAndThenTheRegularInOneDropAreBothListed) {
  ExpectBothListed(L"bold", L"regular", /*oneDrop=*/true);
}
TEST_F(StylesTest, TheRegularAndThenTheBoldInOneDropAreBothListed) {
  ExpectBothListed(L"regular", L"bold", /*oneDrop=*/true);
}
TEST_F(StylesTest, TheBoldAndThenTheRegularInTwoDropsAreBothListed) {
  ExpectBothListed(L"bold", L"regular", /*oneDrop=*/false);
}
TEST_F(StylesTest, TheRegularAndThenTheBoldInTwoDropsAreBothListed) {
  ExpectBothListed(L"regular", L"bold", /*oneDrop=*/false);
}

TEST_F(StylesTest, ACopyOfAStyleLoadedOrInstalledIsReleasedAndReported) {
  Drop({Style(L"regular"), Style(L"bold")});
  const std::wstring copy = folder.Copy(L"styles-bold.ttf", L"styles-bold-copy.ttf");
  // A style of a family that every machine here has installed.
  const std::wstring installed = folder.path() + L"\\DejaVuSans-Bold-copy.ttf";
  ASSERT_TRUE(::CopyFileW(L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans-Bold.ttf",
                          installed.c_str(), FALSE));
  Drop({copy, installed});

  EXPECT_EQ(Faces(), (Rows{kFamily, L"Mivora Fixture Styles Bold"}));
  EXPECT_EQ(Errors(), (Rows{L"styles-bold-copy.ttf", L"DejaVuSans-Bold-copy.ttf"}));
  Form4& errors = form.form4();
  for (int row : {0, 1}) {
    ::SendMessageW(errors.Control(Form4::kList1), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    errors.List1_Click();
    EXPECT_EQ(testing::WindowText(errors.Control(Form4::kCommand1)),
              ErrorButtonCaption(er_type::kNoNewFace))
        << "row " << row;
  }
  for (const std::wstring& released : {copy, installed}) {
    EXPECT_FALSE(fonts.RemoveResource(released)) << "released again already: " << released;
  }
}

TEST_F(StylesTest, ReleasingOneStyleKeepsTheOtherStylesListedAndRegistered) {
  Drop({StyleFolder({L"regular", L"bold", L"italic", L"bolditalic"})});
  Choose(2);  // Italic
  ::SendMessageW(form.Control(Form1::kCommand2), BM_CLICK, 0, 0);

  EXPECT_EQ(Faces(),
            (Rows{L"Mivora Fixture Styles Bold", L"Mivora Fixture Styles Bold Italic", kFamily}));
  EXPECT_EQ(Styles(), (Rows{L"Bold", L"Bold Italic", L"Regular"}));
}

// The Bold came first and names its style; the family's own row is the Regular's.
TEST_F(StylesTest, TheSampleOfEveryRowDrawsTheStyleItsFileBrought) {
  Drop({Style(L"bold"), Style(L"regular"), Style(L"bolditalic")});
  ASSERT_EQ(Faces(),
            (Rows{L"Mivora Fixture Styles Bold", kFamily, L"Mivora Fixture Styles Bold Italic"}));
  for (const auto& [row, drawn] : {std::pair{1, L"Regular"}, {2, L"Bold Italic"}, {0, L"Bold"}}) {
    Choose(row);
    EXPECT_EQ(SampleStyle(), drawn) << "row " << row;
  }
}

// A Bold of vertical writing after its Regular, which is none: the Bold adds
// no face name but its vertical one, and stays as the style it adds, with its
// vertical row while those are listed. (Under Wine a vertical face stays after
// its release: each case in a session of its own.)
TEST_F(StylesTest, AStyleWhoseOnlyNewFaceNameIsVerticalIsListedAsItsStyle) {
  Drop({folder.Copy(L"plainstyle-regular.ttf"), folder.Copy(L"plainstyle-bold.ttf")});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Plainstyle", L"Mivora Fixture Plainstyle Bold"}));
  EXPECT_EQ(Errors(), Rows{});
}

TEST_F(StylesTest, AStyleWhoseOnlyNewFaceNameIsVerticalIsListedWithItsVerticalRow) {
  form.Tategaki_Click();
  ASSERT_TRUE(form.TategakiChecked());
  Drop({folder.Copy(L"plainstyle-regular.ttf"), folder.Copy(L"plainstyle-bold.ttf")});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Plainstyle", L"@Mivora Fixture Plainstyle Bold",
                           L"Mivora Fixture Plainstyle Bold"}));
  EXPECT_EQ(Errors(), Rows{});
}

TEST_F(StylesTest, ACollectionOfStylesOfANewFamilyGivesItsRowAndOneOfMoreStylesGivesTheirs) {
  const std::wstring suite = folder.Copy(L"suite.ttc");
  const std::wstring more = folder.Copy(L"suite-italic.ttc");
  Drop({suite, more});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture Suite", L"Mivora Fixture Suite Bold Italic",
                           L"Mivora Fixture Suite Italic"}));
  EXPECT_EQ(Paths(), (Rows{suite, more, more}));
  EXPECT_EQ(Errors(), Rows{});
}

}  // namespace
}  // namespace mivora
