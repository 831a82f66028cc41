// Hostile input to the main window on the real platform: files that only look
// like fonts, fonts of unusual size, and paths no one should hand a program.
// Each gives its report, nothing crashes, and the two lists stay aligned.
#include <gtest/gtest.h>

#include "common/win32/long_path.h"
#include "main_window_fixture.h"
#include "mivtray/rules/error_texts.h"

namespace mivora {
namespace {

using mivtray::Form1;
using mivtray::Form4;
using testing::ListRows;
using Rows = std::vector<std::wstring>;

std::wstring Hostile(const std::wstring& name) { return testing::FixturePath(L"hostile\\" + name); }

class HostileTest : public testing::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(form.Form_Load(L""));
  }
  Rows Faces() { return ListRows(form.Control(Form1::kList4)); }
  Rows Paths() { return ListRows(form.Control(Form1::kList2)); }
  Rows Errors() { return ListRows(form.form4().Control(Form4::kList1)); }
  // The rows the window shows for the error list: the file name and the code.
  std::vector<std::pair<std::wstring, std::wstring>> Reports() {
    std::vector<std::pair<std::wstring, std::wstring>> reports;
    Form4& errors = form.form4();
    const Rows rows = Errors();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      ::SendMessageW(errors.Control(Form4::kList1), LB_SETCURSEL, row, 0);
      errors.List1_Click();
      reports.push_back({rows[row], testing::WindowText(errors.Control(Form4::kCommand1))});
    }
    return reports;
  }
  void ExpectAligned() {
    EXPECT_EQ(Faces().size(), Paths().size()) << "the two lists stay aligned";
  }
};

struct RefusedCase {
  const char* what;
  std::function<std::wstring(testing::TempFolder&)> path;
};

class RefusedFileTest : public HostileTest, public ::testing::WithParamInterface<RefusedCase> {};

// Dropped, each is refused by the font table and reported as no font file.
TEST_P(RefusedFileTest, IsReportedAsNoFontFile) {
  const std::wstring path = GetParam().path(folder);
  form.List4_OLEDragDrop({path});
  EXPECT_TRUE(Faces().empty());
  ExpectAligned();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Reports()[0].second, ErrorButtonCaption(er_type::kRefused));
}

std::wstring Copied(testing::TempFolder& folder, const std::wstring& hostile) {
  const std::wstring target = folder.path() + L"\\" + hostile;
  ::CopyFileW(Hostile(hostile).c_str(), target.c_str(), FALSE);
  return target;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"ZeroBytes", [](auto& f) { return Copied(f, L"zero.ttf"); }},
        RefusedCase{"Truncated", [](auto& f) { return Copied(f, L"truncated.ttf"); }},
        RefusedCase{"RandomTtf", [](auto& f) { return Copied(f, L"random.ttf"); }},
        RefusedCase{"RandomTtc", [](auto& f) { return Copied(f, L"random.ttc"); }},
        RefusedCase{"RandomFon", [](auto& f) { return Copied(f, L"random.fon"); }},
        RefusedCase{"CollectionPastItsEnd", [](auto& f) { return Copied(f, L"past-end.ttc"); }},
        RefusedCase{"CollectionAtItself", [](auto& f) { return Copied(f, L"at-itself.ttc"); }},
        RefusedCase{"LongBareName", [](auto&) { return std::wstring(1000, L'b') + L".ttf"; }},
        RefusedCase{"DeviceName", [](auto&) { return std::wstring(L"CON"); }},
        RefusedCase{"DeviceInAFolder", [](auto& f) { return f.path() + L"\\NUL.ttf"; }},
        RefusedCase{"DevicePath", [](auto&) { return std::wstring(L"\\\\.\\CON"); }},
        RefusedCase{"MissingDrive", [](auto&) { return std::wstring(L"Q:\\fonts\\a.ttf"); }},
        RefusedCase{"NoHost", [](auto&) { return std::wstring(L"\\\\nohost\\share\\a.ttf"); }},
        RefusedCase{"Quoted", [](auto& f) { return L"\"" + f.Copy(L"one.ttf") + L"\""; }},
        RefusedCase{"Tab", [](auto& f) { return f.path() + L"\\a\tb.ttf"; }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mivora

namespace mivora {
namespace {

TEST_F(HostileTest, ACollectionOfTwoThousandFacesListsThemAllBesideItsFile) {
  const std::wstring collection = Copied(folder, L"faces-2000.ttc");
  form.List4_OLEDragDrop({collection});
  const Rows faces = Faces();
  ASSERT_EQ(faces.size(), 2000u);
  EXPECT_EQ(faces.front(), L"Mivora Many 0000");
  EXPECT_EQ(faces.back(), L"Mivora Many 1999");
  ExpectAligned();
  EXPECT_EQ(Paths().back(), collection);
  form.Form_Unload();
  EXPECT_FALSE(testing::Contains(*fonts.FaceNames(), L"Mivora Many 1000"));
}

TEST_F(HostileTest, AHugeNameTableGivesItsFaceAsTheTableShortensIt) {
  form.List4_OLEDragDrop({Copied(folder, L"huge-name.ttf")});
  const Rows faces = Faces();
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].substr(0, 25), L"Mivora Hostile Huge Name ");
  EXPECT_LT(faces[0].size(), static_cast<std::size_t>(LF_FACESIZE));
}

// Small files whose name tables claim far more than the files hold: 5,460
// records that all name one string as long as a record can name; 10,000 faces
// naming that table, each with another length; 200 faces with tables of their
// own naming one string. Read within their size, each is listed or reported
// like any other file, in one drop.
TEST_F(HostileTest, NameTablesThatClaimMoreThanTheirFileAreReadWithinItsSize) {
  form.List4_OLEDragDrop({Copied(folder, L"name-bomb.ttf"),
                          Copied(folder, L"name-bomb-lengths.ttc"),
                          Copied(folder, L"name-bomb-faces.ttc")});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Hostile Bomb bbbbbbbbbbb"}));
  ExpectAligned();
  EXPECT_EQ(Errors(), (Rows{L"name-bomb-lengths.ttc", L"name-bomb-faces.ttc"}))
      << "the font table takes no collection of faces without their tables";
}

TEST_F(HostileTest, AFolderNamedLikeAFontIsScannedAndHoldsNothing) {
  const std::wstring named = folder.path() + L"\\x.ttf";
  ::CreateDirectoryW(named.c_str(), nullptr);
  form.List4_OLEDragDrop({named});
  EXPECT_TRUE(Faces().empty());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(HostileTest, PathsWithBlanksAndCharactersOutsideTheCodePageAreRegisteredAsGiven) {
  testing::TempFolder blanks(L"my fonts \uD55C\uAD6D \U0001F600");
  const std::wstring one = blanks.Copy(L"one.ttf", L"名前 \u00E9\u4E02.ttf");
  form.List4_OLEDragDrop({one});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One"}));
  EXPECT_EQ(Paths(), (Rows{one}));
}

TEST_F(HostileTest, PathsOverTwoHundredSixtyAndOverAThousandCharactersAreRegistered) {
  for (const std::size_t length : {300u, 1100u}) {
    std::wstring below = folder.path();
    while (below.size() < length - 20) {
      below += L"\\" + std::wstring(120, length == 300 ? L'd' : L'e');
      ASSERT_TRUE(::CreateDirectoryW(win32::ReachablePath(below).c_str(), nullptr));
    }
    const std::wstring font = below + (length == 300 ? L"\\two.ttf" : L"\\one.ttf");
    ASSERT_TRUE(::CopyFileW(testing::FixturePath(length == 300 ? L"two.ttf" : L"one.ttf").c_str(),
                            win32::ReachablePath(font).c_str(), FALSE));
    ASSERT_GT(font.size(), length - 20);
  }
  // Dropped as a folder: the scanner's joins go past MAX_PATH as well.
  form.List4_OLEDragDrop({folder.path()});
  EXPECT_EQ(testing::Sorted(Faces()), (Rows{L"Mivora Fixture One", L"Mivora Fixture Two"}));
  ExpectAligned();
}

// Windows' font table refuses a file another program holds without sharing;
// Wine's reads it all the same. Either way the rows tell the truth.
TEST_F(HostileTest, AFileAnotherProgramHoldsLockedIsReportedOrListed) {
  const std::wstring font = folder.Copy(L"one.ttf");
  HANDLE locked = ::CreateFileW(font.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  form.List4_OLEDragDrop({font});
  ::CloseHandle(locked);
  const bool refused = Faces().empty() && Errors() == Rows{L"one.ttf"};
  const bool listed = Faces() == Rows{L"Mivora Fixture One"} && Errors().empty();
  EXPECT_TRUE(refused || listed) << ::testing::PrintToString(Faces());
  ExpectAligned();
}

TEST_F(HostileTest, EveryFontOfATreeOfFortyThousandFilesIsHandled) {
  // One font among every thousand files, in forty folders: copies of one font,
  // so that the first is listed and every other one reported.
  ASSERT_TRUE(testing::MakeManyFiles(folder.path(), 40, 999, testing::FixturePath(L"one.ttf")));
  form.List4_OLEDragDrop({folder.path()});
  EXPECT_EQ(Faces(), (Rows{L"Mivora Fixture One"}));
  EXPECT_EQ(Errors().size(), 39u);
  ExpectAligned();
}

TEST_F(HostileTest, FiveThousandPiecesOnTheCommandLineAreEachReported) {
  Form1 starting(Platform{cachedFonts, files, store, programs, events, boxes, codePages}, end,
                 folder.path());
  ASSERT_TRUE(starting.Create());
  std::wstring commandLine;
  for (int piece = 0; piece < 5000; ++piece) {
    commandLine += (piece ? L" p" : L"p") + std::to_wstring(piece);
  }
  ASSERT_TRUE(starting.Form_Load(commandLine));
  EXPECT_EQ(ListRows(starting.form4().Control(Form4::kList1)).size(), 5000u);
  EXPECT_TRUE(ListRows(starting.Control(Form1::kList4)).empty());
  starting.Form_Unload();
}

}  // namespace
}  // namespace mivora
