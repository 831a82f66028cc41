/*
 * Registers font files through a CachedFontTable laid over an in-memory font table and counts how
 * often the face names are read underneath. The fixture hands NewFontsPicup a platform whose font
 * table is the cache, while the tests keep direct access to the table below it. A last test runs
 * one sequence of files with and without the cache and expects the same rows and reports.
 */
#include "common/cached_font_table.h"

#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"
#include "fonts/registration.h"
#include "support/registration_window_memory.h"

namespace mivora {
namespace {

using MainWindow = testing::RegistrationWindowMemory;

class CachedFontTableTest : public ::testing::Test {
 protected:
  // No test defines refused.ttf, which is how it comes to be refused; the numbered files yield one
  // face each.
  CachedFontTableTest() {
    platform.fonts.InstallFace(L"Arial");
    for (int n = 0; n < 4; ++n) {
      platform.fonts.DefineFont(L"C:\\f\\" + std::to_wstring(n) + L".ttf",
                                {L"Face " + std::to_wstring(n)});
    }
  }
  Truth Register(const std::wstring& path) {
    // Built by hand instead of with View(), so that the cache takes the place of platform.fonts;
    // the other parts are the plain in-memory ones.
    Platform view{cached,          platform.files,    platform.settings, platform.programs,
                  platform.events, platform.messages, platform.codePages};
    return NewFontsPicup(view, window, window.unlisted, path);
  }

  // Must stay ahead of cached, which is constructed from platform.fonts.
  PlatformMemory platform;
  CachedFontTable cached{platform.fonts};
  MainWindow window;
};

TEST_F(CachedFontTableTest, ALoadReadsTheFaceNamesOncePerFileAndNotAtAllForARefusedOne) {
  Register(L"C:\\f\\0.ttf");
  EXPECT_EQ(platform.fonts.Reads(), 2) << "before and after the first file";
  Register(L"C:\\f\\1.ttf");
  Register(L"C:\\f\\2.ttf");
  EXPECT_EQ(platform.fonts.Reads(), 4);
  Register(L"C:\\f\\refused.ttf");
  Register(L"C:\\f\\refused.ttf");
  // Still 4: 2 reads for the first file, then 1 after each of the next two, and none for the two
  // refusals.
  EXPECT_EQ(platform.fonts.Reads(), 4);
  EXPECT_EQ(window.faces.Faces(), (std::vector<std::wstring>{L"Face 0", L"Face 1", L"Face 2"}));
}

TEST_F(CachedFontTableTest, ReadsAfreshAfterAReleaseOrAnotherProgramsNoticeButNotItsOwn) {
  // This program's windows pass on every notice they get, its own included.
  platform.fonts.OnNotice([&] { cached.FontChangeNoticed(); });
  Register(L"C:\\f\\0.ttf");
  cached.BroadcastFontChange();
  Register(L"C:\\f\\1.ttf");
  // The second file costs one read although the broadcast came between: 2 + 1 = 3.
  EXPECT_EQ(platform.fonts.Reads(), 3);

  // Another program registers a font and tells every window.
  platform.fonts.DefineFont(L"D:\\other.ttf", {L"Foreign"});
  // Goes to the table below the cache, so the cache learns of it only from the notice that
  // follows.
  platform.fonts.AddResource(L"D:\\other.ttf");
  cached.FontChangeNoticed();
  Register(L"C:\\f\\2.ttf");
  // The notice makes the next file pay for a read before and a read after again: 3 + 2 = 5.
  EXPECT_EQ(platform.fonts.Reads(), 5);
  EXPECT_EQ(window.faces.Faces(), (std::vector<std::wstring>{L"Face 0", L"Face 1", L"Face 2"}))
      << "the foreign face is no face of 2.ttf";

  cached.RemoveResource(L"C:\\f\\2.ttf");
  Register(L"C:\\f\\3.ttf");
  // Releasing a font through the cache has the same effect as a foreign notice: 5 + 2 = 7.
  EXPECT_EQ(platform.fonts.Reads(), 7);
}

TEST_F(CachedFontTableTest, GivesTheRowsOfTheTwoReadsForTheSameFiles) {
  // The same sequence through the table itself, reading twice for every file.
  MainWindow twoReads;
  PlatformMemory other;
  for (int n = 0; n < 4; ++n) {
    other.fonts.DefineFont(L"C:\\f\\" + std::to_wstring(n) + L".ttf",
                           {L"Face " + std::to_wstring(n)});
  }
  other.fonts.InstallFace(L"Arial");
  Platform plain = other.View();
  // Holds a refused file and a file registered a second time, so those outcomes are compared as
  // well as plain successes.
  const std::wstring sequence[] = {L"C:\\f\\0.ttf", L"C:\\f\\refused.ttf", L"C:\\f\\1.ttf",
                                   L"C:\\f\\0.ttf", L"C:\\f\\2.ttf",       L"C:\\f\\3.ttf"};
  for (const std::wstring& path : sequence) {
    Register(path);
    NewFontsPicup(plain, twoReads, twoReads.unlisted, path);
  }
  EXPECT_EQ(window.faces.Faces(), twoReads.faces.Faces());
  EXPECT_EQ(window.reports, twoReads.reports);
}

}  // namespace
}  // namespace mivora
