/*
 * Checks the sample's rules against fixed tables: its size and caption, the texts it remembers,
 * the style drawn for a row and the shortening of long names. The label height from the size rule
 * goes on into the caption call, so the two have to agree on the points. Remembered texts are
 * reached through TextRows, backed here by a vector so that the whole list can be compared.
 */
#include "mivtray/rules/sample_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace mivora {
namespace {

TEST(SampleSizeRule, FillsTheWindowBelowTheTextFieldAtTheFactorsSize) {
  struct Case {
    int innerHeight;
    int factor;
    int labelHeight;
    float points;
    const wchar_t* shown;  // the size in the caption
  };
  // The label height is the inner height less 18 and at least 1; the points are a tenth of it
  // times the factor: 55 gives 37, and 37 x 6 / 10 is 22.2. The caption cuts the fraction off, so
  // 0.9 shows as 0.
  const Case table[] = {
      {40, 6, 22, 13.2f, L" 13"},      {55, 6, 37, 22.2f, L" 22"}, {18, 9, 1, 0.9f, L" 0"},
      {18, 10, 1, 1.0f, L" 1"},        {5, 1, 1, 0.1f, L" 0"},     {19, 10, 1, 1.0f, L" 1"},
      {118, 10, 100, 100.0f, L" 100"},
  };
  for (const Case& c : table) {
    const SampleSize size = SampleSizeRule(c.innerHeight, c.factor);
    EXPECT_EQ(size.labelHeight, c.labelHeight) << c.innerHeight;
    EXPECT_FLOAT_EQ(size.points, c.points) << c.innerHeight << " x" << c.factor;
    EXPECT_EQ(UpdateSampleCaption(L"F", c.factor, size.labelHeight, L"f.ttf"),
              std::wstring(L"F (size ") + c.shown + L"   f.ttf)");
  }
}

TEST(UpdateSampleCaption, PutsTwoBlanksBeforeTheSizeAndThreeAfterIt) {
  EXPECT_EQ(UpdateSampleCaption(L"Mivora Fixture One", 6, 37, L"one.ttf"),
            L"Mivora Fixture One (size  22   one.ttf)");
  EXPECT_EQ(UpdateSampleCaption(L"", 6, 1, L""), L" (size  0   )") << "no current row";
}

class VectorRows final : public TextRows {
 public:
  // Inside the parentheses, rows is the parameter, which hides the member of that name.
  explicit VectorRows(std::vector<std::wstring> rows) : rows(std::move(rows)) {}
  int Count() override { return static_cast<int>(rows.size()); }
  std::wstring Row(int row) override { return rows.at(static_cast<std::size_t>(row)); }
  void InsertFirst(const std::wstring& text) override { rows.insert(rows.begin(), text); }
  void Remove(int row) override { rows.erase(rows.begin() + row); }
  std::vector<std::wstring> rows;
};

TEST(RememberSampleText, KeepsANewTextFirstAndAtMostSevenTexts) {
  using Rows = std::vector<std::wstring>;
  const Rows stored{L"お気楽", L"Hello", L"6goh", L" ", L" ", L" ", L" "};
  struct Case {
    const wchar_t* typed;
    Rows before;
    Rows after;
  };
  // A text already there keeps its place, an empty one is ignored, and a new one pushes the last
  // row out once seven are stored. Case counts: hello is new beside Hello.
  const Case table[] = {
      {L"New", {L"a", L"b"}, {L"New", L"a", L"b"}},
      {L"b", {L"a", L"b"}, {L"a", L"b"}},
      {L"", {L"a"}, {L"a"}},
      {L"New", stored, {L"New", L"お気楽", L"Hello", L"6goh", L" ", L" ", L" "}},
      // Several blank rows stay as they are; a blank typed is one of them.
      {L" ", stored, stored},
      {L"hello", stored, {L"hello", L"お気楽", L"Hello", L"6goh", L" ", L" ", L" "}},
  };
  for (const Case& c : table) {
    VectorRows rows(c.before);
    RememberSampleText(rows, c.typed);
    EXPECT_EQ(rows.rows, c.after) << ::testing::PrintToString(std::wstring(c.typed));
  }
}

TEST(StyleToDraw, DrawsARowsOwnStyleOrTheStyleNoOtherRowOfItsFaceNames) {
  const FaceStyle regular{L"Regular", 400, false};
  const FaceStyle bold{L"Bold", 700, false};
  const FaceStyle italic{L"Italic", 400, true};
  const FaceStyle light{L"Light", 300, false};
  struct Case {
    ListedFace row;
    std::vector<FaceStyle> faceStyles;
    std::vector<FaceStyle> otherRows;
    std::optional<FaceStyle> drawn;
  };
  // Upright goes before weight: Italic has the regular's 400, yet Light is drawn, being 100 away
  // where Bold is 300 away.
  const Case cases[] = {
      {{L"F", bold}, {regular, bold}, {bold}, bold},             // a style's row: its own
      {{L"F", std::nullopt}, {bold}, {}, bold},                  // the face's only style
      {{L"F", std::nullopt}, {bold, regular}, {regular}, bold},  // the Bold came first
      {{L"F", std::nullopt}, {bold, italic, light}, {}, light},  // nearest the regular
      {{L"F", std::nullopt}, {regular, bold}, {regular, bold}, std::nullopt},
      {{L"F", std::nullopt}, {}, {}, std::nullopt},  // the table lists no style
  };
  for (const Case& test : cases) {
    EXPECT_EQ(StyleToDraw(test.row, test.faceStyles, test.otherRows), test.drawn)
        << ::testing::PrintToString(test.row.Text());
  }
}

TEST(ShortenedInTheMiddle, KeepsTheStartAndTheEndOfALongName) {
  // The limit counts the kept characters without the ellipsis: 12 keeps six at each end, and a
  // limit of 1 keeps the first.
  EXPECT_EQ(ShortenedInTheMiddle(L"MivoraFixtureStylesBoldItalic.ttf", 12), L"Mivora…ic.ttf");
  EXPECT_EQ(ShortenedInTheMiddle(L"one.ttf", 7), L"one.ttf");
  EXPECT_EQ(ShortenedInTheMiddle(L"one.ttf", 1), L"o…");
  EXPECT_EQ(ShortenedInTheMiddle(L"one.ttf", 0), L"…");
}

}  // namespace
}  // namespace mivora
