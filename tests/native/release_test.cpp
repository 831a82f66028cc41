#include "fonts/release.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/memory/platform_memory.h"
#include "support/face_list_memory.h"

namespace mivora {
namespace {

using Faces = std::vector<std::wstring>;

class FakeMainWindow final : public ReleaseWindow {
 public:
  FaceList& Faces() override { return faces; }
  void FaceListEmptied() override { ++emptied; }
  void List4_Click() override { clicked.push_back(faces.ListIndex()); }

  testing::FaceListMemory faces;
  int emptied = 0;
  std::vector<int> clicked;  // the current row at each click handling
};

class ReleaseTest : public ::testing::Test {
 protected:
  // Lists rows given as {face, file}, each file registered once.
  void List(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rows) {
    for (const auto& [face, file] : rows) {
      const std::wstring path = std::wstring(L"C:\\f\\") + file;
      if (platform.fonts.Registrations(path) == 0) {
        platform.fonts.DefineFont(path, {face});
        platform.fonts.AddResource(path);
      }
      window.faces.Append(face, path);
    }
  }
  void ClickRelease() {
    Platform view = platform.View();
    Command2_Click(view, window, releasing);
  }

  PlatformMemory platform;
  FakeMainWindow window;
  RunningFlag releasing;
};

TEST_F(ReleaseTest, ReleasesEveryRowOfTheFileAndSelectsTheRowThatMovedUp) {
  List({{L"A1", L"a.ttc"}, {L"A2", L"a.ttc"}, {L"B1", L"b.ttf"}});
  window.faces.SetSelected(1, true);

  ClickRelease();
  EXPECT_EQ(window.faces.Faces(), (Faces{L"B1"}));
  EXPECT_EQ(platform.fonts.RemoveCalls(), (Faces{L"C:\\f\\a.ttc", L"C:\\f\\a.ttc"}))
      << "once per row";
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\a.ttc"), 0);
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(window.clicked, (std::vector<int>{0})) << "the sample window follows the new row";
  EXPECT_EQ(window.emptied, 0);
}

struct SelectionCase {
  std::vector<int> selected;  // among five rows of five files
  Faces remaining;
  std::vector<int> selectedAfter;
};

class ReleaseSelectionTest : public ReleaseTest,
                             public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ReleaseSelectionTest, SelectsTheRowAboveThePlaceOfTheLastReleasedRow) {
  List({{L"F0", L"0.ttf"},
        {L"F1", L"1.ttf"},
        {L"F2", L"2.ttf"},
        {L"F3", L"3.ttf"},
        {L"F4", L"4.ttf"}});
  for (int row : GetParam().selected) window.faces.SetSelected(row, true);

  ClickRelease();
  EXPECT_EQ(window.faces.Faces(), GetParam().remaining);
  EXPECT_EQ(window.faces.SelectedRows(), GetParam().selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ReleaseSelectionTest,
    ::testing::Values(SelectionCase{{2}, {L"F0", L"F1", L"F3", L"F4"}, {1}},
                      SelectionCase{{0}, {L"F1", L"F2", L"F3", L"F4"}, {0}},
                      SelectionCase{{4}, {L"F0", L"F1", L"F2", L"F3"}, {3}},
                      // The upper one goes first; the lower one then stands at row 2.
                      SelectionCase{{1, 3}, {L"F0", L"F2", L"F4"}, {1}},
                      SelectionCase{{3, 4}, {L"F0", L"F1", L"F2"}, {2}}));

TEST_F(ReleaseTest, EmptyingTheListReleasesEveryFileAndTellsTheWindow) {
  List({{L"A1", L"a.ttc"}, {L"A2", L"a.ttc"}, {L"B1", L"b.ttf"}});
  for (int row = 0; row < 3; ++row) window.faces.SetSelected(row, true);

  ClickRelease();
  EXPECT_EQ(window.faces.Count(), 0);
  EXPECT_EQ(window.emptied, 1);
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\a.ttc"), 0);
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\b.ttf"), 0);
}

TEST_F(ReleaseTest, OnlyBeepsWhenNothingIsSelected) {
  List({{L"A1", L"a.ttf"}});
  ClickRelease();
  EXPECT_EQ(platform.messages.Beeps(), 1);
  EXPECT_EQ(window.faces.Count(), 1);
  EXPECT_TRUE(platform.fonts.RemoveCalls().empty());
}

// While the release waits after its first file, the user selects A instead
// of E: as a walk from the top would, it releases A and leaves E.
TEST_F(ReleaseTest, FollowsASelectionThatChangedWhileTheReleaseRan) {
  List({{L"A", L"a.ttf"}, {L"B", L"b.ttf"}, {L"C", L"c.ttf"}, {L"D", L"d.ttf"}, {L"E", L"e.ttf"}});
  window.faces.SetSelected(2, true);
  window.faces.SetSelected(4, true);
  platform.events.At(1, [&] {
    window.faces.SetSelected(3, false);  // E, now at row 3
    window.faces.SetSelected(0, true);
  });

  ClickRelease();  // the memory list throws on a row that does not exist
  EXPECT_EQ(window.faces.Faces(), (Faces{L"B", L"D", L"E"}));
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\e.ttf"), 1);
}

// The rows that remain and the row chosen after, against a walk from the top
// that releases the file of the first selected row and starts again, as the
// release button was first made.
TEST_F(ReleaseTest, LeavesTheRowsAndChoosesTheRowAWalkFromTheTopWould) {
  using Row = testing::FaceListMemory::Row;
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> rows{
      {L"One", L"one.ttf"},
      {L"@Trio A", L"trio.ttc"},
      {L"@Trio B", L"trio.ttc"},
      {L"Trio A", L"trio.ttc"},
      {L"Trio B", L"trio.ttc"},
      {L"Styles", L"styles-bold.ttf"},
      {L"Styles Regular", L"styles.ttf"},
      {L"Two", L"two.ttf"},
      {L"Pair A", L"pair.otc"},
      {L"Pair B", L"pair.otc"},
      {L"Styles Italic", L"styles-italic.ttf"}};
  const auto walk = [](std::vector<Row> list) {
    int at = 0, last = 0;
    const auto anySelected = [&] {
      return std::any_of(list.begin(), list.end(), [](const Row& row) { return row.selected; });
    };
    while (anySelected()) {
      if (list[static_cast<std::size_t>(at)].selected) {
        last = at;
        const std::wstring path = list[static_cast<std::size_t>(at)].path;
        std::erase_if(list, [&](const Row& row) { return row.path == path; });
        at = 0;
      } else {
        ++at;
      }
    }
    if (!list.empty())
      list[static_cast<std::size_t>(std::clamp(last - 1, 0, int(list.size()) - 1))].selected = true;
    return list;
  };
  const std::vector<std::vector<int>> selections{
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},  // all
      {0, 2, 4, 6, 8, 10},                 // every other
      {1, 3, 5, 7, 9},
      {0},
      {10},
      {2, 3, 4, 5, 6},  // a run across a collection and the styles
      {2},              // a vertical twin
      {6, 9},           // a style's row and a collection's last row
      {4, 10, 0},
  };
  for (const std::vector<int>& selection : selections) {
    SCOPED_TRACE(::testing::PrintToString(selection));
    PlatformMemory machine;
    FakeMainWindow shown;
    for (const auto& [face, file] : rows) {
      const std::wstring path = std::wstring(L"C:\\f\\") + file;
      if (machine.fonts.Registrations(path) == 0) {
        machine.fonts.DefineFont(path, {face});
        machine.fonts.AddResource(path);
      }
      shown.faces.Append(face, path);
    }
    for (int row : selection) shown.faces.SetSelected(row, true);
    const std::vector<Row> expected = walk(shown.faces.Rows());
    Platform view = machine.View();
    Command2_Click(view, shown, releasing);
    EXPECT_EQ(shown.faces.Rows(), expected);
    for (const Row& row : expected) EXPECT_EQ(machine.fonts.Registrations(row.path), 1);
    EXPECT_EQ(machine.fonts.RemoveCalls().size(), rows.size() - expected.size()) << "once a row";
  }
}

// A second press (a double click on the button) delivered at each yield of the
// release in turn: only the row selected when the user pressed goes.
class PressDuringReleaseTest : public ReleaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(PressDuringReleaseTest, ReleasesNothingBeyondWhatWasSelected) {
  List({{L"One", L"one.ttf"},
        {L"Trio A", L"trio.ttc"},
        {L"Trio B", L"trio.ttc"},
        {L"Trio C", L"trio.ttc"},
        {L"Two", L"two.ttf"}});
  window.faces.SetSelected(4, true);
  platform.events.At(GetParam(), [&] { ClickRelease(); });

  ClickRelease();
  EXPECT_EQ(window.faces.Faces(), (Faces{L"One", L"Trio A", L"Trio B", L"Trio C"}));
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\trio.ttc"), 1);
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\two.ttf"), 0);
}

// The release of one file yields once.
INSTANTIATE_TEST_SUITE_P(EveryYield, PressDuringReleaseTest, ::testing::Range(1, 3));

// Closing the main window ends the program inside the yield: nothing after it runs.
struct ProgramEnded {};

TEST_F(ReleaseTest, ClosingAtAnyYieldOfAReleaseReleasesEveryRowOnce) {
  const auto releaseAndCloseAt = [](int yield) {
    PlatformMemory machine;
    FakeMainWindow shown;
    UnlistedRegistrations unlisted;
    for (int file = 0; file < 6; ++file) {
      const std::wstring path = L"C:\\f\\" + std::to_wstring(file) + L".ttc";
      machine.fonts.DefineFont(path, {L"A", L"B"});
      machine.fonts.AddResource(path);
      for (const wchar_t* face : {L"A", L"B"})
        shown.faces.Append(face + std::to_wstring(file), path);
    }
    for (int row = 0; row < shown.faces.Count(); row += 3) shown.faces.SetSelected(row, true);
    machine.events.At(yield, [&] {
      ReleaseEverything(machine.fonts, shown.faces, unlisted);
      throw ProgramEnded{};
    });
    RunningFlag releasing;
    Platform view = machine.View();
    try {
      Command2_Click(view, shown, releasing);
      ReleaseEverything(machine.fonts, shown.faces, unlisted);  // not closed: the end comes later
    } catch (const ProgramEnded&) {
    }
    for (int file = 0; file < 6; ++file) {
      const std::wstring path = L"C:\\f\\" + std::to_wstring(file) + L".ttc";
      EXPECT_EQ(machine.fonts.Registrations(path), 0) << "closed at yield " << yield;
      const auto& calls = machine.fonts.RemoveCalls();
      EXPECT_EQ(std::count(calls.begin(), calls.end(), path), 2)
          << "once a row, at yield " << yield;
    }
    return machine.events.Calls();
  };
  const int yields = releaseAndCloseAt(0);
  ASSERT_GE(yields, 4);
  for (int yield = 1; yield <= yields; ++yield) releaseAndCloseAt(yield);
}

TEST_F(ReleaseTest, KeepsRowsAppendedWhileTheReleaseRuns) {
  List({{L"A1", L"a.ttc"}, {L"A2", L"a.ttc"}});
  window.faces.SetSelected(0, true);
  // A drop lists a face of another file during the first yield.
  platform.events.At(1, [&] { List({{L"N", L"n.ttf"}}); });

  ClickRelease();
  EXPECT_EQ(window.faces.Faces(), (Faces{L"N"}));
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
}

// 全て解除 releases every row listed when the user was asked, whatever the
// user chooses while it runs (a click, the find box's Enter); a face listed
// meanwhile stays.
TEST_F(ReleaseTest, ReleaseAllTakesEveryRowAskedAboutWhateverIsChosenMeanwhile) {
  List(
      {{L"A", L"a.ttf"}, {L"B1", L"b.ttc"}, {L"B2", L"b.ttc"}, {L"C", L"c.ttf"}, {L"D", L"d.ttf"}});
  const std::vector<RowKey> asked = EveryRowKey(window.faces);
  List({{L"N", L"n.ttf"}});  // listed while the box was up
  const auto click = [&](int row) {
    for (int each = 0; each < window.faces.Count(); ++each) window.faces.SetSelected(each, false);
    window.faces.SetSelected(row, true);
  };
  platform.events.At(1, [&] { click(2); });
  platform.events.At(2, [&] { click(0); });

  Platform view = platform.View();
  ReleaseAll(view, window, releasing, asked);
  EXPECT_EQ(window.faces.Faces(), (Faces{L"N"}));
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
  for (const wchar_t* file : {L"a.ttf", L"b.ttc", L"c.ttf", L"d.ttf"}) {
    EXPECT_EQ(platform.fonts.Registrations(std::wstring(L"C:\\f\\") + file), 0) << file;
  }
  EXPECT_EQ(platform.fonts.Registrations(L"C:\\f\\n.ttf"), 1);
}

}  // namespace
}  // namespace mivora
