// Whatever moment the program ends at, every registration it made is released.
#include <gtest/gtest.h>

#include "common/memory/platform_memory.h"
#include "fonts/registration.h"
#include "fonts/release.h"
#include "support/registration_window_memory.h"

namespace mivora {
namespace {

// Closing the main window ends the program inside the yield: nothing after it runs.
struct ProgramEnded {};

using MainWindow = testing::RegistrationWindowMemory;

const std::wstring kOne = L"C:\\dl\\one.ttf";
const std::wstring kTrio = L"C:\\dl\\trio.ttc";  // three faces and three hidden vertical ones
const std::wstring kTate = L"C:\\dl\\tate.ttf";  // a hidden vertical face only

// Loads one.ttf, trio.ttc, tate.ttf and one.ttf again; with a closing planned
// at the given yield, the exit handling runs there and the loading stops.
int LoadAndCloseAt(PlatformMemory& platform, int yield) {
  platform.fonts.InstallFace(L"Arial");
  platform.fonts.DefineFont(kOne, {L"Mivora One"});
  platform.fonts.DefineFont(kTrio,
                            {L"Trio A", L"Trio B", L"Trio C", L"@Trio A", L"@Trio B", L"@Trio C"});
  platform.fonts.DefineFont(kTate, {L"@Tate"});
  MainWindow window;
  platform.events.At(yield, [&] {
    ReleaseEverything(platform.fonts, window.faces, window.unlisted);
    throw ProgramEnded{};
  });
  Platform view = platform.View();
  try {
    for (const std::wstring& path : {kOne, kTrio, kTate, kOne})
      NewFontsPicup(view, window, window.unlisted, path);
  } catch (const ProgramEnded&) {
  }
  return platform.events.Calls();
}

TEST(ExitRelease, ClosingAtAnyYieldOfARegistrationLeavesNoFontRegistered) {
  PlatformMemory uninterrupted;
  const int yields = LoadAndCloseAt(uninterrupted, 0);
  ASSERT_GT(yields, 20);
  for (int yield = 1; yield <= yields; ++yield) {
    PlatformMemory platform;
    LoadAndCloseAt(platform, yield);
    for (const std::wstring& path : {kOne, kTrio, kTate}) {
      EXPECT_EQ(platform.fonts.Registrations(path), 0)
          << ::testing::PrintToString(path) << " at yield " << yield;
    }
  }
}

}  // namespace
}  // namespace mivora
