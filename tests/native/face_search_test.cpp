#include "mivtray/rules/face_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivora {
namespace {

struct FindCase {
  const char* what;
  std::wstring typed;
  int from;
  std::optional<int> found;
};

class FaceSearchTest : public ::testing::TestWithParam<FindCase> {
 protected:
  const std::vector<std::wstring> faces_{L"Arial",        L"ＭＳ ゴシック", L"@ＭＳ ゴシック",
                                         L"けいふぉんと", L"ガイドライン",  L"ﾊﾟﾝﾀﾞ Sans",
                                         L"arial narrow", L"Ωmega"};
};

TEST_P(FaceSearchTest, FindsTheFirstRowFromTheCurrentOneWhoseFaceBeginsWithThePrefix) {
  const auto face = [&](int row) { return faces_[static_cast<std::size_t>(row)]; };
  EXPECT_EQ(
      RowStartingWith(face, static_cast<int>(faces_.size()), GetParam().from, GetParam().typed),
      GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceSearchTest,
    ::testing::Values(FindCase{"case", L"ARI", 0, 0},
                      FindCase{"from the current row on", L"ari", 1, 6},
                      FindCase{"round from the top", L"ari", 7, 0},
                      FindCase{"half-width letters find full-width ones", L"ms", 0, 1},
                      FindCase{"hiragana finds katakana, half-width too", L"ケイフォ", 0, 3},
                      FindCase{"half-width kana with their sound marks", L"ｶﾞｲﾄﾞ", 0, 4},
                      FindCase{"and back", L"ぱんだ", 0, 5}, FindCase{"Greek case", L"ωME", 0, 7},
                      FindCase{"a vertical face by its @", L"@ｍｓ", 0, 2},
                      FindCase{"nothing begins so", L"zz", 3, std::nullopt},
                      FindCase{"a current row beyond the list counts from the top", L"ar", 99, 0}),
    [](const auto& info) { return ::testing::PrintToString(info.index); });

TEST(TypedPrefixTest, CharactersWithinASecondFormOnePrefixALongerPauseStartsAnew) {
  TypedPrefix prefix;
  EXPECT_EQ(prefix.Type(L'a', 5000), L"a");
  EXPECT_EQ(prefix.Type(L'r', 5900), L"ar");
  EXPECT_EQ(prefix.Type(L'i', 6900), L"ari") << "a second exactly still counts";
  EXPECT_EQ(prefix.Type(L'm', 7901), L"m");
  // The system's clock wraps round after 49.7 days.
  EXPECT_EQ(prefix.Type(L'x', 0xFFFFFF00u), L"x");
  EXPECT_EQ(prefix.Type(L'y', 0x00000100u), L"xy");
}

}  // namespace
}  // namespace mivora
