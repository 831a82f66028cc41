/*
 * Checks registering and releasing a font file against a font table held in memory. In these cases
 * a call that succeeds returns kTrue and adds one broadcast, and a call that fails returns kFalse
 * and adds none.
 */
#include "common/font_resources.h"

#include <gtest/gtest.h>

#include "common/memory/font_table_memory.h"

namespace mivora {
namespace {

using namespace Module1;

TEST(FontResources, RegisteringTellsEveryWindowOnlyWhenItWorked) {
  FontTableMemory fonts;
  fonts.DefineFont(L"C:\\f\\a.ttf", {L"Face A"});

  EXPECT_EQ(AddFontFile(fonts, L"C:\\f\\notes.ttf"), kFalse);
  EXPECT_EQ(fonts.Broadcasts(), 0);

  EXPECT_EQ(AddFontFile(fonts, L"C:\\f\\a.ttf"), kTrue);
  EXPECT_EQ(fonts.Broadcasts(), 1);
  EXPECT_EQ(fonts.Registrations(L"C:\\f\\a.ttf"), 1);
}

TEST(FontResources, ASecondReleaseFindsNothingAndTellsNobody) {
  FontTableMemory fonts;
  fonts.DefineFont(L"C:\\f\\a.ttf", {L"Face A"});
  ASSERT_EQ(AddFontFile(fonts, L"C:\\f\\a.ttf"), kTrue);

  EXPECT_EQ(RemoveFontFile(fonts, L"C:\\f\\a.ttf"), kTrue);
  // The registration above made the first broadcast, the release the second.
  EXPECT_EQ(fonts.Broadcasts(), 2);
  EXPECT_EQ(RemoveFontFile(fonts, L"C:\\f\\a.ttf"), kFalse);
  EXPECT_EQ(fonts.Broadcasts(), 2);
}

}  // namespace
}  // namespace mivora
