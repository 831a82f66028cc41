#include "common/text_case.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

TEST(TextCaseTest, AsciiLoweredFoldsOnlyAToZ) {
  EXPECT_EQ(AsciiLowered(L"C:\\Fonts\\A.TTF"), L"c:\\fonts\\a.ttf");
  EXPECT_EQ(AsciiLowered(L"ÉＡΑ@[`{"), L"ÉＡΑ@[`{");
}

TEST(TextCaseTest, FoldedNameFoldsTheLettersTheFileSystemTellsApartByCaseOnly) {
  struct Case {
    std::wstring name;
    std::wstring folded;
  };
  for (const Case& c : std::initializer_list<Case>{
           {L"MSGOTHIC.TTC", L"msgothic.ttc"},
           {L"ÉCOLE Þ× ß", L"école þ× ß"},              // Latin-1, but not the multiplication sign
           {L"ΑΒΓ Ϋ ς", L"αβγ ϋ ς"},                    // Greek
           {L"ЁЯ Ѐ", L"ёя ѐ"},                          // Cyrillic
           {L"ＦＯＮＴ．ＴＴＦ", L"ｆｏｎｔ．ｔｔｆ"},  // full-width Latin
           {L"Āİ ゴシック", L"Āİ ゴシック"},            // kept: rarer letters, and no case at all
       }) {
    EXPECT_EQ(FoldedName(c.name), c.folded) << c.name;
  }
}

}  // namespace
}  // namespace mivora
