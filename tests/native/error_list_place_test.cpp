/*
 * Checks where two small windows open relative to the main window, computed from plain rectangles,
 * the opening window's size and the work area.
 */
#include "mivtray/rules/error_list_place.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

TEST(ErrorListPlace, GoesBelowTheMainWindowWheneverItFitsAndStaysOnTheWorkAreaOtherwise) {
  const ScreenRect work{0, 0, 1280, 994};  // a task bar of 30 pixels below
  struct Case {
    const char* what;
    ScreenRect main;
    ScreenPoint place;
  };
  // The list is 110 by 94. A main bottom of 900 still leaves exactly 94 pixels below; 950 does
  // not, so the list goes to 850 - 94 = 756. Above a main top of 60 it would start at -34, hence
  // 994 - 94 = 900.
  const Case table[] = {
      {"below, as ever", {100, 100, 300, 260}, {100, 260}},
      {"just fits below", {100, 800, 300, 900}, {100, 900}},
      {"no room below: above", {100, 850, 300, 950}, {100, 756}},
      {"below the screen's bottom: above", {100, 1000, 300, 1150}, {100, 906}},
      {"neither below nor above: at the bottom", {100, 60, 300, 960}, {100, 900}},
      {"off the right edge", {1200, 100, 1400, 260}, {1170, 260}},
      {"off the left edge", {-50, 100, 150, 260}, {0, 260}},
  };
  for (const Case& c : table) {
    EXPECT_EQ(ErrorListPlace(c.main, 110, 94, work), c.place) << c.what;
  }
}

TEST(SamplePlace, OpensBesideTheMainWindowNeverOverItWhereTheWorkAreaHasRoom) {
  const ScreenRect work{0, 0, 1280, 994};
  struct Case {
    const char* what;
    ScreenRect main;
    ScreenPoint place;
  };
  // The sample is 275 by 55. When neither side has 275 pixels, the wider one decides: 230 on the
  // right against 100 gives 1280 - 275 = 1005, while 180 against 200 gives the left edge.
  const Case table[] = {
      {"right of it", {0, 0, 200, 160}, {200, 0}},
      {"no room right: left of it", {900, 100, 1100, 260}, {625, 100}},
      {"room on neither side: at the right edge", {100, 100, 1050, 260}, {1005, 100}},
      {"more room left: at the left edge", {200, 100, 1100, 260}, {0, 100}},
      {"near the bottom: up on the work area", {0, 950, 200, 1100}, {200, 939}},
  };
  for (const Case& c : table) {
    EXPECT_EQ(SamplePlace(c.main, 275, 55, work), c.place) << c.what;
  }
}

}  // namespace
}  // namespace mivora
