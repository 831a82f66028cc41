/*
 * Checks that the minor number is padded with zeros to two digits but never shortened: 4 gives 04,
 * and 345 stays 345.
 */
#include "mivtray/rules/version_line.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

TEST(VersionLine, ShowsTheMinorNumberInTwoDigitsAtLeast) {
  EXPECT_EQ(VersionLine(L"Mivora", 1, 4), L"Mivora  ver1.04");
  EXPECT_EQ(VersionLine(L"Mivora", 1, 10), L"Mivora  ver1.10");
  EXPECT_EQ(VersionLine(L"Mivora", 12, 345), L"Mivora  ver12.345");
  EXPECT_EQ(VersionLine(L"Mivora", 0, 0), L"Mivora  ver0.00");
}

}  // namespace
}  // namespace mivora
