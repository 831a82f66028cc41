/*
 * Gives SamplesFor lists of covered code ranges and compares only the start of what it returns, so
 * further samples may follow without failing a case.
 */
#include "mivtray/face_list/script_samples.h"

#include <gtest/gtest.h>

namespace mivora {
namespace {

using Samples = std::vector<std::wstring>;

TEST(ScriptSamples, TheScriptAFaceCoversMostComesFirstThenAFewOfItsOwnCharacters) {
  const struct {
    const char* what;
    std::vector<CodeRange> covered;
    Samples first;  // the first samples, in order
  } cases[] = {
      {"Thai with a few Latin letters",
       {{0x0041, 0x005A}, {0x0E01, 0x0E5B}},
       {L"กขคงจ", L"AaBbCc"}},
      {"Latin with Greek",
       {{0x0020, 0x007E}, {0x00A0, 0x017F}, {0x0391, 0x03A9}},
       {L"AaBbCc", L"ΑαΒβΓγ"}},
      {"Hebrew",
       {{0x0020, 0x0020}, {0x05D0, 0x05EA}},
       {L"אבגדה", L"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5"}},
      {"kana and kanji", {{0x3041, 0x3096}, {0x4E00, 0x4FFF}}, {L"あいう亜"}},
      {"symbols, and fewer arrows", {{0x2190, 0x21FF}, {0x2600, 0x26FF}}, {L"★♠♣♥♦", L"←↑→↓"}},
      {"a symbol font's own area", {{0xF020, 0xF0FF}}, {L"\uF021\uF022\uF023\uF024\uF025\uF026"}},
      {"controls and blanks only", {{0x0000, 0x0020}, {0x3000, 0x3000}}, {}},
  };
  for (const auto& c : cases) {
    const Samples samples = SamplesFor(c.covered);
    // Ends the test when too few samples came back, since the copy below would run past their end.
    ASSERT_GE(samples.size(), c.first.size()) << c.what;
    EXPECT_EQ(Samples(samples.begin(), samples.begin() + c.first.size()), c.first) << c.what;
    // An empty start matches whatever came back, so the case with nothing to show needs its own
    // check.
    if (c.first.empty()) {
      EXPECT_TRUE(samples.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace mivora
