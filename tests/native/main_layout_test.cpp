/*
 * Checks the places of a list and the two buttons below it. The layout asks a callback for the
 * list's height and works on with the height it gets back, as a list may take less than it is
 * asked to.
 */
#include "mivtray/rules/main_layout.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

int AsAsked(int asked) { return asked; }

TEST(LayOutMainWindow, FillsTheWidthWithTheListAndPutsTheButtonsBelowIt) {
  // The list is asked for 150 - 19 = 131 pixels, and command2 gets 0.59 of 200 = 118.
  const auto layout = LayOutMainWindow(true, 200, 150, 19, AsAsked);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->list4, (ControlPlace{0, 0, 200, 131}));
  EXPECT_EQ(layout->command2, (ControlPlace{0, 131, 118, 19}));
  EXPECT_EQ(layout->command1, (ControlPlace{152, 131, 48, 19}));
}

TEST(LayOutMainWindow, CentresTheButtonsBelowAListThatShowsWholeRowsOnly) {
  // Rows of 13 pixels: asked for 131, the list takes 130.
  const auto layout =
      LayOutMainWindow(true, 146, 150, 19, [](int asked) { return asked / 13 * 13; });
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->list4.height, 130);
  EXPECT_EQ(layout->command2.top, 131) << "131 - (150 - 130 - 19) / 2, rounded";
  EXPECT_EQ(layout->command1.top, layout->command2.top);
  EXPECT_EQ(layout->command2.width, 86);  // 0.59 of 146
  EXPECT_EQ(layout->command1.left + layout->command1.width, 146);
}

TEST(LayOutMainWindow, MovesNothingOutsideTheNormalStateOrWithoutRoomForTheList) {
  EXPECT_FALSE(LayOutMainWindow(false, 200, 150, 19, AsAsked));
  EXPECT_FALSE(LayOutMainWindow(true, 200, 19, 19, AsAsked));
  EXPECT_FALSE(LayOutMainWindow(true, 200, 0, 19, AsAsked));
  // One pixel left for the list is enough; at 19 none is left.
  EXPECT_TRUE(LayOutMainWindow(true, 200, 20, 19, AsAsked));
}

}  // namespace
}  // namespace mivora
