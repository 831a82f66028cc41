/*
 * Exercises NewFontsPicup, which registers a font file and lists the faces it brings, against an
 * in-memory platform and window. A test defines a font, calls Register, then checks the result,
 * the rows, the reports and the registrations left behind. New faces are found by comparing a face
 * list read before with one read after; the call yields in between and during the walk, so some
 * tests use platform.events.At to change state midway. A file that adds a row stays registered,
 * while one that adds none gives kFalse and a report.
 */
#include "fonts/registration.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"
#include "support/registration_window_memory.h"
#include "support/sfnt_builder.h"

namespace mivora {
namespace {

using Faces = std::vector<std::wstring>;

using Report = testing::RegistrationWindowMemory::Report;
using FakeMainWindow = testing::RegistrationWindowMemory;

// GoogleTest builds a new fixture for each test, so rows, reports, registrations and yield counts
// start afresh; several Register calls within one test build on each other.
class NewFontsPicupTest : public ::testing::Test {
 protected:
  NewFontsPicupTest() {
    // These three names are in the face list before any test registers a file. The yield counts
    // and the sort positions in the tests rest on them, so another face here would shift both.
    for (const wchar_t* face : {L"Arial", L"MS UI Gothic", L"Zapf"})
      platform.fonts.InstallFace(face);
    platform.files.AddFolder(L"C:\\WINDOWS\\fonts");
    // Defined but not yet registered: the six names join the face list when a test registers kTtc.
    platform.fonts.DefineFont(
        kTtc, {L"Trio A", L"Trio B", L"Trio C", L"@Trio A", L"@Trio B", L"@Trio C"});
  }

  // A font file of one family in one style, whose name table names the family;
  // with the family's vertical face too when vertical.
  void DefineStyle(const std::wstring& path, const std::wstring& family, const FaceStyle& style,
                   bool vertical = false) {
    // The file's bytes and the font's faces are set up separately, and a style is recognised only
    // with both: the bytes carry the name table, the definition below is what registering adds.
    platform.files.AddFile(
        path, testing::StyledFont({testing::WindowsFamily(family)}, style.weight, style.italic));
    std::vector<FontTableMemory::StyledFace> faces{{family, style}};
    if (vertical) faces.push_back({L"@" + family, style});
    platform.fonts.DefineStyledFont(path, faces);
  }

  // Uses the same platform and window at each call, so a second call meets the rows and
  // registrations that the first one left.
  Truth Register(const std::wstring& path) {
    Platform view = platform.View();
    return NewFontsPicup(view, window, window.unlisted, path);
  }

  static inline const std::wstring kTtc = L"C:\\dl\\trio.ttc";
  // Label, weight and italic flag. The label is what a row appends to the family name, as in
  // "Styles Bold"; the regular's is left off.
  static inline const FaceStyle kRegular{L"Regular", 400, false};
  static inline const FaceStyle kBold{L"Bold", 700, false};
  static inline const FaceStyle kItalic{L"Italic", 400, true};
  PlatformMemory platform;
  FakeMainWindow window;
};

TEST_F(NewFontsPicupTest, ListsTheOneNewFaceBesideItsFile) {
  platform.fonts.DefineFont(L"C:\\dl\\one.ttf", {L"Mivora One"});

  EXPECT_EQ(Register(L"C:\\dl\\one.ttf"), kTrue);
  ASSERT_EQ(window.faces.Count(), 1);
  EXPECT_EQ(window.faces.Face(0), L"Mivora One");
  EXPECT_EQ(window.faces.Path(0), L"C:\\dl\\one.ttf");
  EXPECT_TRUE(window.reports.empty());
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\dl\\one.ttf"), 1);
}

TEST_F(NewFontsPicupTest, HidesVerticalFacesOfACollectionWhileTheItemIsUnticked) {
  EXPECT_EQ(Register(kTtc), kTrue);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Trio A", L"Trio B", L"Trio C"}));
  for (const auto& row : window.faces.Rows()) EXPECT_EQ(row.path, kTtc);
  EXPECT_TRUE(window.reports.empty());
  EXPECT_EQ(platform.fonts.Registrations(kTtc), 1);  // the hidden faces stay registered
}

TEST_F(NewFontsPicupTest, ListsEveryFaceInTheOrderOfTheFaceListWhileTheItemIsTicked) {
  // The names with @ come first because @ sorts before the letters.
  window.tategaki = true;
  EXPECT_EQ(Register(kTtc), kTrue);
  EXPECT_EQ(window.faces.Faces(),
            (Faces{L"@Trio A", L"@Trio B", L"@Trio C", L"Trio A", L"Trio B", L"Trio C"}));
}

TEST_F(NewFontsPicupTest, ReadsTheTickAfreshForEveryNewFace) {
  // Before list: 3 faces and the sentinel. The walk yields after each of its
  // 10 elements; @Trio A is element 1, so the tick set at call 2 misses it only.
  platform.events.At(2, [&] { window.tategaki = true; });
  // The 10 elements are three installed names, six of the collection and the sentinel. Call 1 is
  // the yield after the first read, so call 2 follows element 1.
  EXPECT_EQ(Register(kTtc), kTrue);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"@Trio B", L"@Trio C", L"Trio A", L"Trio B", L"Trio C"}));
}

TEST_F(NewFontsPicupTest, AFontReleasedBetweenTheTwoReadsAddsNoForeignFaceAndNoEmptyRow) {
  platform.fonts.DefineFont(L"C:\\dl\\beta.ttf", {L"Beta"});
  // Registered directly, not through Register, so Beta is in the first read without having a row
  // in the window.
  platform.fonts.AddResource(L"C:\\dl\\beta.ttf");
  platform.fonts.DefineFont(L"C:\\dl\\one.ttf", {L"Mivora One"});
  // Another handler releases beta.ttf during the yield after the first read.
  platform.events.At(1, [&] { platform.fonts.RemoveResource(L"C:\\dl\\beta.ttf"); });

  // Both reads hold four names: Arial, Beta, MS UI Gothic, Zapf before, and Arial, Mivora One, MS
  // UI Gothic, Zapf after. Equal counts must not pass for nothing new, nor may the missing Beta
  // shift the comparison.
  EXPECT_EQ(Register(L"C:\\dl\\one.ttf"), kTrue);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Mivora One"}));
}

TEST_F(NewFontsPicupTest, YieldsAfterTheFirstReadAndAfterEveryElementOfTheWalk) {
  platform.fonts.DefineFont(L"C:\\dl\\one.ttf", {L"Mivora One"});
  Register(L"C:\\dl\\one.ttf");
  EXPECT_EQ(platform.events.Calls(), 1 + 5);  // 4 names and the sentinel
}

TEST_F(NewFontsPicupTest, ReleasesAndReportsAFileWithOnlyHiddenVerticalFaces) {
  platform.fonts.DefineFont(L"C:\\dl\\tate.ttf", {L"@Tate"});

  EXPECT_EQ(Register(L"C:\\dl\\tate.ttf"), kFalse);
  EXPECT_EQ(window.faces.Count(), 0);
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\dl\\tate.ttf"), 0);
  // Focus is taken for this report, unlike for kNoNewFace, where the count stays 0.
  EXPECT_EQ(window.focusTaken, 1);
  EXPECT_EQ(window.reports, (std::vector<Report>{{L"C:\\dl\\tate.ttf", er_type::kOnlyVertical}}));
}

TEST_F(NewFontsPicupTest, ReleasesTheSecondRegistrationOfAFileAlreadyListed) {
  ASSERT_EQ(Register(kTtc), kTrue);

  // The first call put all six names in the face list, the hidden vertical ones too, so this one
  // finds nothing new. The count must fall back to 1, not 0, since the three rows still need the
  // file.
  EXPECT_EQ(Register(kTtc), kFalse);
  EXPECT_EQ(window.faces.Count(), 3);
  EXPECT_EQ(platform.fonts.Registrations(kTtc), 1);
  EXPECT_EQ(window.reports, (std::vector<Report>{{kTtc, er_type::kNoNewFace}}));
  EXPECT_EQ(window.focusTaken, 0);
}

TEST_F(NewFontsPicupTest, TakesAFileNamedLikeAnInstalledOneForInstalledWithoutComparing) {
  // Shares just the file name with the font in C:\dl. That is enough to count as installed,
  // although the face name "Quite Different" is new.
  platform.files.AddFile(L"C:\\WINDOWS\\fonts\\one.ttf");
  platform.fonts.DefineFont(L"C:\\dl\\one.ttf", {L"Quite Different"});

  EXPECT_EQ(Register(L"C:\\dl\\one.ttf"), kFalse);
  EXPECT_EQ(window.faces.Count(), 0);
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\dl\\one.ttf"), 0);
  EXPECT_EQ(window.reports, (std::vector<Report>{{L"C:\\dl\\one.ttf", er_type::kNoNewFace}}));
  EXPECT_EQ(platform.events.Calls(), 1);  // no element was walked
}

TEST_F(NewFontsPicupTest, ReportsARefusedFileWithoutReleasingAnything) {
  // No font is defined at this path, so registering it fails. With nothing registered there is
  // nothing to remove or to broadcast.
  EXPECT_EQ(Register(L"C:\\dl\\notes.ttf"), kFalse);
  EXPECT_EQ(window.reports, (std::vector<Report>{{L"C:\\dl\\notes.ttf", er_type::kRefused}}));
  EXPECT_TRUE(platform.fonts.RemoveCalls().empty());
  EXPECT_EQ(platform.fonts.Broadcasts(), 0);
}

TEST_F(NewFontsPicupTest, RecognisesNewNamesAtTheEndOfTheList) {
  // Both names sort after Zapf, the last installed one, so the walk meets them when the earlier
  // list has run out and only its sentinel is left.
  platform.fonts.DefineFont(L"C:\\dl\\z.ttf", {L"Zz Last", L"Zzz Later"});
  EXPECT_EQ(Register(L"C:\\dl\\z.ttf"), kTrue);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Zz Last", L"Zzz Later"}));
}

TEST_F(NewFontsPicupTest, ListsOnlyTheFacesNotPresentBefore) {
  platform.fonts.DefineFont(L"C:\\dl\\mix.ttf", {L"Arial", L"Brand New"});
  EXPECT_EQ(Register(L"C:\\dl\\mix.ttf"), kTrue);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Brand New"}));
}

// A family comes in a file per style: the faces' names are the family's, so
// that only the first file adds a face name; every other one adds a style.
// Every row names its style but the regular's, whichever came first.
TEST_F(NewFontsPicupTest, ListsEveryStyleThatAFileAddsToAFaceThereBefore) {
  // Bold is registered first on purpose: it brings the new name "Styles" yet must still be listed
  // as "Styles Bold". The two later files add no name, just a style.
  DefineStyle(L"C:\\dl\\bold.ttf", L"Styles", kBold);
  DefineStyle(L"C:\\dl\\regular.ttf", L"Styles", kRegular);
  DefineStyle(L"C:\\dl\\italic.ttf", L"Styles", kItalic);

  for (const wchar_t* file : {L"C:\\dl\\bold.ttf", L"C:\\dl\\regular.ttf", L"C:\\dl\\italic.ttf"}) {
    EXPECT_EQ(Register(file), kTrue) << ::testing::PrintToString(std::wstring(file));
    EXPECT_EQ(platform.fonts.Registrations(file), 1);
  }
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Styles Bold", L"Styles", L"Styles Italic"}));
  // The row's text joins family and style, while the listed face keeps them apart.
  EXPECT_EQ(window.faces.Listed(0), (ListedFace{L"Styles", kBold}));
  EXPECT_EQ(window.faces.Listed(1), (ListedFace{L"Styles", kRegular}));
  EXPECT_EQ(window.faces.Listed(2), (ListedFace{L"Styles", kItalic}));
  EXPECT_EQ(window.faces.Path(2), L"C:\\dl\\italic.ttf");
  EXPECT_TRUE(window.reports.empty());
}

TEST_F(NewFontsPicupTest, TellsAStyleThatAFileAddsFromACopyOfOneThereBefore) {
  const std::wstring arialBold = L"C:\\dl\\arialbd.ttf";
  const std::wstring arialCopy = L"C:\\dl\\arial-copy.ttf";
  const std::wstring boldCopy = L"C:\\dl\\arialbd-copy.ttf";
  DefineStyle(arialBold, L"Arial", kBold);
  DefineStyle(arialCopy, L"Arial", kRegular);  // as installed
  DefineStyle(boldCopy, L"Arial", kBold);

  // Must come before boldCopy: it is this call that makes Arial Bold present, and so turns the
  // later file into a copy.
  EXPECT_EQ(Register(arialBold), kTrue) << "a style that the installed face lacks";
  EXPECT_EQ(Register(arialCopy), kFalse);
  EXPECT_EQ(Register(boldCopy), kFalse);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Arial Bold"}));
  EXPECT_EQ(window.reports, (std::vector<Report>{{arialCopy, er_type::kNoNewFace},
                                                 {boldCopy, er_type::kNoNewFace}}));
  // Counts are not negative, so a sum of 0 means that neither copy stayed registered.
  EXPECT_EQ(platform.fonts.Registrations(arialCopy) + platform.fonts.Registrations(boldCopy), 0);
}

TEST_F(NewFontsPicupTest, ListsTheVerticalFacesOfAStyleAsEveryVerticalFace) {
  DefineStyle(L"C:\\dl\\regular.ttf", L"Tall", kRegular, /*vertical=*/true);
  DefineStyle(L"C:\\dl\\bold.ttf", L"Tall", kBold, /*vertical=*/true);
  DefineStyle(L"C:\\dl\\italic.ttf", L"Tall", kItalic, /*vertical=*/true);
  Register(L"C:\\dl\\regular.ttf");
  Register(L"C:\\dl\\bold.ttf");
  // Ticked after two files are listed: their @Tall rows are not added afterwards, and only the
  // italic file shows its vertical face.
  window.tategaki = true;
  Register(L"C:\\dl\\italic.ttf");
  EXPECT_EQ(window.faces.Faces(), (Faces{L"Tall", L"Tall Bold", L"@Tall Italic", L"Tall Italic"}));
}

TEST_F(NewFontsPicupTest, AStyleWhoseFileGivesNoNamesToReadCountsAsNothingNew) {
  platform.fonts.DefineFont(L"C:\\dl\\regular.ttf", {L"Styles"});
  // Defined without DefineStyle, so there is no file content to read names from. Registering does
  // add a bold style, but it cannot be tied to the file and the call reports kNoNewFace.
  platform.fonts.DefineStyledFont(L"C:\\dl\\bold.fon", {{L"Styles", kBold}});
  Register(L"C:\\dl\\regular.ttf");
  EXPECT_EQ(Register(L"C:\\dl\\bold.fon"), kFalse);
  EXPECT_EQ(window.reports, (std::vector<Report>{{L"C:\\dl\\bold.fon", er_type::kNoNewFace}}));
}

TEST_F(NewFontsPicupTest, ReadsNoStylesForAFileThatAddsANewFaceName) {
  DefineStyle(L"C:\\dl\\one.ttf", L"Mivora One", kRegular);
  EXPECT_EQ(Register(L"C:\\dl\\one.ttf"), kTrue);
  // A new face name already settles that the file brings something, so the styles need not be
  // read.
  EXPECT_EQ(platform.fonts.StyleReads(), 0);
}

}  // namespace
}  // namespace mivora
