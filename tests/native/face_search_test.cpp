#include "mivtray/face_list/face_search.h"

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
  // The cases name rows by their index here, so the order matters. Arial at 0 and arial narrow at
  // 6 begin alike, and the starting row decides which is found.
  const std::vector<std::wstring> faces_{L"Arial",        L"ＭＳ ゴシック", L"@ＭＳ ゴシック",
                                         L"けいふぉんと", L"ガイドライン",  L"ﾊﾟﾝﾀﾞ Sans",
                                         L"arial narrow", L"Ωmega"};
};

TEST_P(FaceSearchTest, FindsTheFirstRowFromTheCurrentOneWhoseFaceBeginsWithThePrefix) {
  RowsBeside rows;
  for (const std::wstring& face : faces_) rows.Append({face, std::nullopt});
  // The starting row itself is tried first: "ari" from 0 gives 0, from 1 gives 6, and from 7
  // passes the end and gives 0.
  EXPECT_EQ(rows.StartingWith(GetParam().from, FoldedForSearch(GetParam().typed)),
            GetParam().found);
}

// A sound mark in half-width kana is a character of its own, so the five characters of ｶﾞｲﾄﾞ must
// match the three of ガイド. Tests are named by index, since the descriptions hold spaces.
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
  EXPECT_EQ(prefix.Type(L"a", 5000), L"a");
  EXPECT_EQ(prefix.Type(L"r", 5900), L"ar");
  // The pause is measured from the last character, not the first: 6900 - 5900 is 1000 and
  // continues the prefix, although 1900 have passed since "a". The next one comes after 1001 and
  // starts anew.
  EXPECT_EQ(prefix.Type(L"i", 6900), L"ari") << "a second exactly still counts";
  EXPECT_EQ(prefix.Type(L"m", 7901), L"m");
  // The system's clock wraps round after 49.7 days.
  EXPECT_EQ(prefix.Type(L"x", 0xFFFFFF00u), L"x");
  // In unsigned 32-bit arithmetic 0x100 - 0xFFFFFF00 is 0x200, a pause of 512 milliseconds. A
  // signed or wider difference would break the prefix here.
  EXPECT_EQ(prefix.Type(L"yz", 0x00000100u), L"xyz") << "characters that waited together";
  // A flood of characters: beyond the longest name, they are dropped.
  EXPECT_EQ(prefix.Type(std::wstring(10000, L'q'), 0x00000200u).size(),
            TypedPrefix::kLongestPrefix);
}

// Once no row begins with the prefix, a longer one is not looked for until
// the rows change or a new prefix begins.
TEST(TypeToFindTest, AnswersALongerPrefixOfOneThatMatchedNothingAsNothingUntilTheRowsChange) {
  RowsBeside rows;
  for (const wchar_t* face : {L"Arial", L"Noto Sans", L"Noto Serif"}) rows.Append({face, {}});
  TypeToFind find;
  EXPECT_EQ(find.Type(L"n", 0, rows, 0), 1);
  EXPECT_EQ(find.Type(L"oto se", 10, rows, 1), 2);
  EXPECT_EQ(find.Type(L"x", 20, rows, 2), std::nullopt);
  EXPECT_EQ(find.Type(L"t", 30, rows, 2), std::nullopt);
  rows.Append({L"Noto Sext Display", std::nullopt});
  // Empty text adds no character but searches again for "noto sext", which the new row now
  // satisfies.
  EXPECT_EQ(find.Type(L"", 40, rows, 2), 3) << "a row appended meanwhile";
  EXPECT_EQ(find.Type(L"a", 5000, rows, 3), 0) << "a new prefix";
}

// Characters that waited together choose what each in turn would have chosen.
TEST(TypeToFindTest, CharactersTypedTogetherChooseWhatOneAtATimeChooses) {
  RowsBeside rows;
  for (const wchar_t* face : {L"Noto Serif", L"Arial", L"Noto Sans", L"Noto Sans Mono"}) {
    rows.Append({face, std::nullopt});
  }
  const std::wstring typed = L"noto sans mxyz";
  // Typed one by one from row 1, "n" chooses row 2, the space after "noto sans" moves on to row 3,
  // and "x" matches nothing and leaves it there. With all 14 characters together the whole prefix
  // matches no row, yet the answer must still be 3.
  for (std::size_t together = 1; together <= typed.size(); ++together) {
    SCOPED_TRACE(together);
    TypeToFind apart;
    TypeToFind joined;
    std::optional<int> row;
    int current = 1;
    for (std::size_t at = 0; at < typed.size(); ++at) {
      if (std::optional<int> found = apart.Type(typed.substr(at, 1), 0, rows, current)) {
        current = *found;
        row = found;
      }
    }
    std::optional<int> joinedRow;
    int joinedCurrent = 1;
    for (std::size_t at = 0; at < typed.size(); at += together) {
      // The last piece may be shorter, as substr stops at the end: with 5 together the pieces are
      // 5, 5 and 4 long.
      if (std::optional<int> found =
              joined.Type(typed.substr(at, together), 0, rows, joinedCurrent)) {
        joinedCurrent = *found;
        joinedRow = found;
      }
    }
    EXPECT_EQ(joinedRow, row);
    // Without this fixed value, two equally wrong answers would pass the comparison above.
    EXPECT_EQ(row, 3);
  }
}

// A style's row is found by its face's name and keeps its style, wherever
// rows were taken out before it.
TEST(RowsBesideTest, KeepsEveryRowsStyleAndNameInRowOrderAsRowsComeAndGo) {
  const FaceStyle bold{L"Bold", 700, false};
  RowsBeside rows;
  for (int row = 0; row < 6; ++row) rows.Append({L"Face " + std::to_wstring(row), std::nullopt});
  rows.RemoveAt(1);
  // The index counts the rows still there: after the first removal they are Faces 0, 2, 3, 4 and
  // 5.
  rows.RemoveAt(3);  // Face 4
  rows.Append({L"Styles", bold});
  rows.RemoveAt(0);
  rows.Append({L"Last", std::nullopt});
  // Face 2, Face 3, Face 5, Styles Bold, Last
  EXPECT_EQ(rows.Count(), 5);
  EXPECT_EQ(rows.Style(3), bold);
  EXPECT_EQ(rows.Style(4), std::nullopt);
  // A style belongs to the searched name after a space, so this row is found as "Styles Bold".
  EXPECT_EQ(rows.StartingWith(0, FoldedForSearch(L"styles b")), 3);
  EXPECT_EQ(rows.StartingWith(0, FoldedForSearch(L"face 5")), 2);
  EXPECT_EQ(rows.StartingWith(0, FoldedForSearch(L"face 4")), std::nullopt);
  EXPECT_EQ(rows.StartingWith(4, FoldedForSearch(L"face")), 0);
}

// Finding inside names: the next row after the current one, round past
// either end, with the folds of typing a prefix; the current row last.
TEST(RowsBesideTest, FindsTheNextOrPreviousRowWhoseNameHoldsTheTextAndCountsThem) {
  RowsBeside rows;
  for (const wchar_t* face :
       {L"IPA明朝", L"Noto Sans Mono", L"IPAゴシック", L"DejaVu Sans Mono", L"ＩＰＡ Ｐ明朝"}) {
    rows.Append({face, std::nullopt});
  }
  const std::wstring mincho = FoldedForSearch(L"明朝");
  const std::wstring mono = FoldedForSearch(L"mono");
  struct Case {
    int from;
    bool backwards;
    std::optional<int> found;
  };
  for (const Case& c : {Case{0, false, 4}, Case{4, false, 0}, Case{0, true, 4}, Case{4, true, 0},
                        Case{2, false, 4}, Case{-1, false, 0}}) {
    EXPECT_EQ(rows.Containing(c.from, mincho, c.backwards), c.found)
        << c.from << (c.backwards ? " backwards" : "");
  }
  // Three rows hold "IPA": from the middle one each way tells the directions apart.
  const std::wstring ipa = FoldedForSearch(L"IPA");
  for (const Case& c : {Case{2, false, 4}, Case{2, true, 0}, Case{4, true, 2}, Case{0, true, 4},
                        Case{3, true, 2}, Case{1, false, 2}}) {
    EXPECT_EQ(rows.Containing(c.from, ipa, c.backwards), c.found)
        << "IPA from " << c.from << (c.backwards ? " backwards" : "");
  }
  EXPECT_EQ(rows.Containing(1, mono, false), 3);
  EXPECT_EQ(rows.Containing(3, mono, false), 1);
  EXPECT_EQ(rows.Containing(1, FoldedForSearch(L"noto sans mono"), false), 1)
      << "the only match is the current row";
  EXPECT_EQ(rows.Containing(0, FoldedForSearch(L"ipa p"), false), 4) << "full-width forms";
  EXPECT_EQ(rows.Containing(0, FoldedForSearch(L"serif"), false), std::nullopt);
  EXPECT_EQ(rows.CountContaining(mincho), 2);
  EXPECT_EQ(rows.CountContaining(FoldedForSearch(L"IPA")), 3);
  EXPECT_EQ(rows.CountContaining(FoldedForSearch(L"serif")), 0);
  EXPECT_EQ(rows.CountContaining(L""), 0);
}

// Rows by name: families as their names fold, a family's regular row first,
// its styles after it, its vertical rows after its own; back in load order.
TEST(RowsBesideTest, OrdersRowsByNameWithAFamilysStylesTogetherAndBackInLoadOrder) {
  const FaceStyle bold{L"Bold", 700, false};
  const FaceStyle italic{L"Italic", 400, true};
  const FaceStyle regular{L"Regular", 400, false};
  const std::vector<ListedFace> loaded = {
      {L"Noto Sans", bold},           {L"noto sans black", std::nullopt},
      {L"@ＩＰＡ明朝", std::nullopt}, {L"Noto Sans", regular},
      {L"IPA明朝", std::nullopt},     {L"Noto Sans", italic},
      {L"Ｎｏｔｏ Ｓａｎｓ", bold}};
  RowsBeside rows;
  for (const ListedFace& face : loaded) rows.Append(face);
  const std::vector<int> byName = rows.OrderByName();
  // The regular's row, its italic (400), its bold (700) and the other file's
  // bold, which folds alike: in load order.
  EXPECT_EQ(byName, (std::vector<int>{4, 2, 3, 5, 0, 6, 1}));
  rows.Reorder(byName);
  // A face loaded now goes where it belongs.
  EXPECT_EQ(rows.PlaceByName({L"Noto Sans", FaceStyle{L"Light", 300, false}}), 3);
  EXPECT_EQ(rows.PlaceByName({L"Noto Sans", bold}), 6) << "after the bolds before it";
  EXPECT_EQ(rows.PlaceByName({L"Zapf", std::nullopt}), 7);
  EXPECT_EQ(rows.PlaceByName({L"@IPA明朝", std::nullopt}), 2) << "after the vertical row before it";
  rows.Reorder(rows.OrderByLoad());
  for (int row = 0; row < rows.Count(); ++row) EXPECT_EQ(rows.Key(row), RowKey(row + 1));
}

}  // namespace
}  // namespace mivora
