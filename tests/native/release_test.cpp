#include "fonts/release.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(platform.fonts.RemoveCalls(), (Faces{L"C:\\f\\a.ttc", L"C:\\f\\a.ttc"}));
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

TEST_F(ReleaseTest, FindsASelectionThatMovedAboveTheWalkWithoutReadingPastTheLastRow) {
  List({{L"A", L"a.ttf"}, {L"B", L"b.ttf"}, {L"C", L"c.ttf"}, {L"D", L"d.ttf"}});
  window.faces.SetSelected(3, true);
  // While the walk waits at row 2, the user selects A instead of D.
  platform.events.At(3, [&] {
    window.faces.SetSelected(3, false);
    window.faces.SetSelected(0, true);
  });

  ClickRelease();  // the memory list throws on a row that does not exist
  EXPECT_EQ(window.faces.Faces(), (Faces{L"B", L"C", L"D"}));
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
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

// The walk to row 4 yields 5 times, the release of its one row 5 times more.
INSTANTIATE_TEST_SUITE_P(EveryYield, PressDuringReleaseTest, ::testing::Range(1, 11));

TEST_F(ReleaseTest, KeepsRowsAppendedWhileTheReleaseRuns) {
  List({{L"A1", L"a.ttc"}, {L"A2", L"a.ttc"}});
  window.faces.SetSelected(0, true);
  // A drop lists a face of another file during the first yield.
  platform.events.At(1, [&] { List({{L"N", L"n.ttf"}}); });

  ClickRelease();
  EXPECT_EQ(window.faces.Faces(), (Faces{L"N"}));
  EXPECT_EQ(window.faces.SelectedRows(), (std::vector<int>{0}));
}

}  // namespace
}  // namespace mivora
