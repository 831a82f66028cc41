/*
 * Checks how the window's place and size and the sample texts go to the settings and come back.
 * Load and Save run against a settings store and message boxes in memory, a Window that records
 * what it is told and a Combo that holds plain rows. The place is stored as whole percentages of
 * the screen, the size as it is, and a marker text tells whether the stored section is the
 * program's own. Number reading and percentages, on which the stored values depend, are checked
 * first.
 */
#include "mivtray/rules/window_state.h"

#include <gtest/gtest.h>

#include "common/memory/message_boxes_memory.h"
#include "common/memory/settings_store_memory.h"
#include "common/settings_keys.h"

namespace mivora {
namespace {

using Texts = std::vector<std::wstring>;

TEST(ReadNumber, TakesTheLeadingNumberRoundedHalfToEvenWithin16Bits) {
  // A half goes to the even neighbour: 9.5 and 10.5 both give 10, and -2.5 gives -2. Text without
  // a leading number gives 0, and a number too large for 16 bits stops at the nearest limit.
  const std::pair<const wchar_t*, std::int16_t> table[] = {
      {L"12", 12},
      {L" -3", -3},
      {L"9.5", 10},
      {L"10.5", 10},
      {L"-2.5", -2},
      {L"2.51", 3},
      {L"abc", 0},
      {L"", 0},
      {L"7cm", 7},
      {L"-", 0},
      {L".5", 0},
      {L"1.5", 2},
      {L"99999", 32767},
      {L"-99999", -32768},
      {L"32767.4", 32767},
      {L"2190", 2190},
      // Only 0 to 9 are digits; whatever follows them is passed over.
      {L"\uFF13\uFF10\uFF10\uFF10", 0},
      {L"12\uFF13", 12},
      {L"\u0663\u0660", 0},
      {L"\u00B2", 0},
      {L"4\u00B2", 4},
      {L"1.\uFF15", 1},
      {L"\u0969", 0},
  };
  for (const auto& [text, number] : table) {
    EXPECT_EQ(ReadNumber(text), number) << ::testing::PrintToString(std::wstring(text));
  }
}

TEST(PercentOf, TruncatesTowardZero) {
  // Cutting off differs from rounding down below zero: -2.5 gives -2, not -3. A whole of 0 gives 0
  // instead of a division.
  EXPECT_EQ(PercentOf(9.77, 100), 9);
  EXPECT_EQ(PercentOf(-2.5, 100), -2);
  EXPECT_EQ(PercentOf(97.9, 100), 97);
  EXPECT_EQ(PercentOf(5, 0), 0);
}

class Window final : public PlacedWindow {
 public:
  // With these sizes one percent is 192 across and 144 down, from which the expected places below
  // follow.
  double ScreenWidth() override { return 19200; }
  double ScreenHeight() override { return 14400; }
  Place NormalPlace() override { return normal; }
  // Both setters add to the same list, with -1 in the half they don't set, so the tests also see
  // that the position is set before the size.
  void SetLeftTop(float left, float top) override { calls.push_back({left, top, -1, -1}); }
  void SetSize(float width, float height) override { calls.push_back({-1, -1, width, height}); }
  // The one monitor starts at 0, 0. A window that only touches its edge is not on it, as the
  // comparisons are strict.
  bool IsOnAMonitor(const Place& place) override {
    return place.left < ScreenWidth() && place.top < ScreenHeight() &&
           place.left + place.width > 0 && place.top + place.height > 0;
  }
  Place normal{0, 0, 2190, 1650};
  std::vector<Place> calls;
};

class Combo final : public SampleCombo {
 public:
  void AddItem(const std::wstring& text) override { rows.push_back(text); }
  int ListCount() override { return static_cast<int>(rows.size()); }
  std::wstring List(int row) override {
    return row < ListCount() ? rows[static_cast<std::size_t>(row)] : L"";
  }
  std::wstring Text() override { return text; }
  void SetText(const std::wstring& to) override { text = to; }
  Texts rows;
  std::wstring text;
};

class WindowStateTest : public ::testing::Test {
 protected:
  void Store(const std::wstring& key, const std::wstring& text) {
    store.Write(L"MIVORA", L"data", key, text);
  }
  std::optional<std::wstring> Stored(const std::wstring& key) {
    return store.Read(L"MIVORA", L"data", key);
  }
  bool Load() { return 位置保存::LoadWindowState(store, boxes, window, combo); }
  void Save() { 位置保存::SaveWindowState(store, window, combo); }

  SettingsStoreMemory store;
  MessageBoxesMemory boxes{L"Mivora"};
  Window window;
  Combo combo;
};

TEST_F(WindowStateTest, AFirstStartOpensAtTheTopLeftWithTheDefaultsAndWritesTheMarker) {
  ASSERT_TRUE(Load());
  EXPECT_EQ(Stored(L"ninsiki"), std::wstring(settings::kMarkerText));
  ASSERT_EQ(window.calls.size(), 2u);
  EXPECT_EQ(window.calls[0].left, 0);
  EXPECT_EQ(window.calls[0].top, 0);
  EXPECT_EQ(window.calls[1].width, 2190);
  EXPECT_EQ(window.calls[1].height, 1650);
  EXPECT_EQ(combo.rows, (Texts{L"お気楽", L"Hello", L"6goh", L" ", L" ", L" ", L" "}));
  EXPECT_EQ(combo.text, L"Happy-go-lucky");
  EXPECT_TRUE(boxes.ShownBoxes().empty());
}

TEST_F(WindowStateTest, OnlyASectionWithDataAndAnotherMarkerBelongsToAnotherProgram) {
  struct Case {
    std::optional<std::wstring> marker;
    std::optional<std::wstring> leftPer;
    bool ours;
  };
  // A section is refused only when left_per has text and a marker is there that differs; either
  // condition alone lets the load go on.
  const Case table[] = {
      {L"another program", L"12", false},
      {std::nullopt, L"12", true},  // a missing marker reads as ours
      {L"another program", L"", true},
      {L"another program", std::nullopt, true},
      {std::wstring(settings::kMarkerText), L"12", true},
  };
  for (const Case& c : table) {
    // Each case needs its own store: a load that succeeds writes the marker, which would make the
    // section ours for the next case.
    SettingsStoreMemory fresh;
    MessageBoxesMemory shown{L"Mivora"};
    Window placed;
    Combo samples;
    if (c.marker) fresh.Write(L"MIVORA", L"data", L"ninsiki", *c.marker);
    if (c.leftPer) fresh.Write(L"MIVORA", L"data", L"left_per", *c.leftPer);
    // Counted after the case's own writes, so that any further write comes from the load.
    const int writesBefore = fresh.Writes();

    EXPECT_EQ(位置保存::LoadWindowState(fresh, shown, placed, samples), c.ours);
    if (c.ours) {
      EXPECT_EQ(fresh.Read(L"MIVORA", L"data", L"ninsiki"), std::wstring(settings::kMarkerText));
      continue;
    }
    EXPECT_EQ(fresh.Writes(), writesBefore) << "nothing written";
    EXPECT_TRUE(placed.calls.empty());
    EXPECT_TRUE(samples.rows.empty());
    ASSERT_EQ(shown.ShownBoxes().size(), 1u);
    EXPECT_EQ(shown.ShownBoxes()[0].text,
              L"他のアプリケーションで同じ名前同じデータ構造を使っています");
    EXPECT_EQ(shown.ShownBoxes()[0].style, 16);
    EXPECT_EQ(shown.ShownBoxes()[0].title, L"Mivora");
  }
}

TEST_F(WindowStateTest, RestoresThePlaceAsPercentagesAndTheSizeInTwips) {
  Store(L"left_per", L"25");
  Store(L"top_per", L"-2");
  Store(L"Form1_Width", L"3000.4");
  Store(L"Form1_Height", L"99999");
  // A stored empty text is kept as empty; the default text is for a missing entry, as on a first
  // start.
  Store(L"sampleCap", L"");
  Store(L"sampleCombo2", L"三番目");
  ASSERT_TRUE(Load());
  // 25 percent of 19200 is 4800, and -2 percent of 14400 is -288. A negative place is kept while
  // part of the window still shows on a monitor.
  EXPECT_FLOAT_EQ(static_cast<float>(window.calls[0].left), 4800);
  EXPECT_FLOAT_EQ(static_cast<float>(window.calls[0].top), -288);
  EXPECT_EQ(window.calls[1].width, 3000);
  EXPECT_EQ(window.calls[1].height, 32767) << "kept within 16 bits, not wrapped";
  EXPECT_EQ(combo.rows[2], L"三番目");
  EXPECT_EQ(combo.text, L"");
}

TEST_F(WindowStateTest, APlaceOnNoMonitorOpensAtTenPercent) {
  Store(L"left_per", L"-500");
  Store(L"top_per", L"5");
  ASSERT_TRUE(Load());
  // -500 percent is -96000, far left of the monitor. Both values are then replaced, also the top,
  // whose 5 percent would have been on the screen: 10 percent gives 1920 and 1440.
  EXPECT_FLOAT_EQ(static_cast<float>(window.calls[0].left), 1920);
  EXPECT_FLOAT_EQ(static_cast<float>(window.calls[0].top), 1440);
}

TEST_F(WindowStateTest, SavesTheNormalPlaceWithTheNinetyEightPercentRule) {
  struct Case {
    double left;
    double top;
    const wchar_t* leftPer;
    const wchar_t* topPer;
  };
  // From 98 percent on in either direction, both values are saved as 10, so 0.50 across is lost
  // when the top is at 0.99. Below that the fraction is cut off: 9.77 is saved as 9 and -2.5 as
  // -2.
  const Case table[] = {
      {0.97 * 19200, 0.05 * 14400, L"97", L"5"},
      {0.98 * 19200, 0.05 * 14400, L"10", L"10"},
      {0.50 * 19200, 0.99 * 14400, L"10", L"10"},
      {-0.025 * 19200, 0.0977 * 14400, L"-2", L"9"},
  };
  combo.rows = {L"a", L"b", L"c", L"d", L"e", L"f", L"g"};
  combo.text = L"typed";
  for (const Case& c : table) {
    window.normal = {c.left, c.top, 2250, 1710};
    Save();
    EXPECT_EQ(Stored(L"left_per"), c.leftPer) << c.left;
    EXPECT_EQ(Stored(L"top_per"), c.topPer) << c.top;
  }
  EXPECT_EQ(Stored(L"Form1_Width"), L"2250");
  EXPECT_EQ(Stored(L"Form1_Height"), L"1710");
  EXPECT_EQ(Stored(L"sampleCap"), L"typed");
  EXPECT_EQ(Stored(L"sampleCombo0"), L"a");
  EXPECT_EQ(Stored(L"sampleCombo6"), L"g");
}

}  // namespace
}  // namespace mivora
