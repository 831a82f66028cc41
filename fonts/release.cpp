#include "fonts/release.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/font_resources.h"

namespace mivora {

namespace {

// The files of the selected rows, in the order the release takes them: by
// their first selected row, as a walk from the top that starts again after
// each file finds them. Each with its rows, in order.
struct Plan {
  struct File {
    std::wstring path;
    int firstSelected;      // the index of its first selected row, before any row went
    std::vector<int> rows;  // every row of the file, selected or not
  };
  std::vector<File> files;
  int rows = 0;  // the rows the plan was made over
};

Plan PlanRelease(FaceList& faces, const std::vector<int>& chosen) {
  Plan plan;
  plan.rows = faces.Count();
  std::unordered_map<std::wstring, std::size_t> fileOf;
  for (const int row : chosen) {
    if (row < 0 || row >= plan.rows) continue;
    std::wstring path = faces.Path(row);
    if (fileOf.emplace(path, plan.files.size()).second) {
      plan.files.push_back({std::move(path), row, {}});
    }
  }
  if (plan.files.empty()) return plan;
  for (int row = 0; row < plan.rows; ++row) {
    const auto found = fileOf.find(faces.Path(row));
    if (found != fileOf.end()) plan.files[found->second].rows.push_back(row);
  }
  return plan;
}

// How many of the plan's rows before a row have gone: a Fenwick tree.
class GoneBefore {
 public:
  explicit GoneBefore(int rows) : counts_(static_cast<std::size_t>(rows) + 1, 0) {}
  void Gone(int row) {
    for (std::size_t at = static_cast<std::size_t>(row) + 1; at < counts_.size(); at += at & -at) {
      ++counts_[at];
    }
  }
  int Before(int row) const {
    int gone = 0;
    for (std::size_t at = static_cast<std::size_t>(row); at > 0; at -= at & -at)
      gone += counts_[at];
    return gone;
  }

 private:
  std::vector<int> counts_;
};

// The rows of the keys that are listed still, in order.
std::vector<int> RowsOf(FaceList& faces, const std::unordered_set<RowKey>& keys) {
  std::vector<int> rows;
  for (int row = 0; row < faces.Count(); ++row) {
    if (keys.count(faces.Key(row)) != 0) rows.push_back(row);
  }
  return rows;
}

// Releases the files of the chosen rows (chosen() tells them afresh after a
// change of the selection, when the release follows it) and removes every
// row of those files; then the row above the place of the last one released
// becomes the only selected and the current row.
//
// What may run at a yield of a release, and why it is safe: a second press is
// ignored (RunningFlag); a drop or a hand-over only appends rows, after those
// the plan was made over, which it never removes; a change of the selection
// makes the rest of a release that follows it plan anew from the rows as they
// then stand, as a walk from the top would find them; a close releases
// everything still listed and ends the program, and since a file's rows go
// before the next yield, no file is released twice.
void ReleaseRows(Platform& platform, ReleaseWindow& window,
                 const std::function<std::vector<int>()>& chosen, bool followsSelection) {
  FaceList& faces = window.Faces();
  int lastReleased = 0;
  for (std::vector<int> rows = chosen(); !rows.empty(); rows = chosen()) {
    const Plan plan = PlanRelease(faces, rows);
    if (plan.files.empty()) break;
    const std::uint64_t selection = faces.SelectionChanges();
    GoneBefore gone(plan.rows);
    for (const Plan::File& file : plan.files) {
      // Where its first chosen row stands now that the files before it went.
      lastReleased = file.firstSelected - gone.Before(file.firstSelected);
      // The rows go before the file: nothing made to draw its faces may keep it.
      for (auto row = file.rows.rbegin(); row != file.rows.rend(); ++row) {
        faces.RemoveAt(*row - gone.Before(*row));
      }
      // Once per row: only the first call finds the registration on Windows;
      // Wine takes some faces of a collection away only with a later call.
      for (std::size_t row = 0; row < file.rows.size(); ++row) {
        Module1::RemoveFontFile(platform.fonts, file.path);
      }
      for (const int row : file.rows) gone.Gone(row);
      platform.events.DoEvents();
      if (followsSelection && faces.SelectionChanges() != selection) break;
    }
  }
  faces.Redraw();
  const int count = faces.Count();
  if (count == 0) {
    window.FaceListEmptied();
    return;
  }
  const int row = std::clamp(lastReleased - 1, 0, count - 1);
  faces.ChooseAlone(row);
  faces.SetListIndex(row);
  window.List4_Click();
}

}  // namespace

void Command2_Click(Platform& platform, ReleaseWindow& window, RunningFlag& releasing) {
  if (releasing.Running()) return;
  RunningFlag::Scope running(releasing);
  FaceList& faces = window.Faces();
  if (faces.SelectedCount() == 0) {
    platform.messages.Beep();
    return;
  }
  ReleaseRows(
      platform, window, [&] { return faces.SelectedRows(); }, /*followsSelection=*/true);
}

std::vector<RowKey> EveryRowKey(FaceList& faces) {
  std::vector<RowKey> keys;
  for (int row = 0; row < faces.Count(); ++row) keys.push_back(faces.Key(row));
  return keys;
}

void ReleaseAll(Platform& platform, ReleaseWindow& window, RunningFlag& releasing,
                const std::vector<RowKey>& rows) {
  if (releasing.Running()) return;
  RunningFlag::Scope running(releasing);
  FaceList& faces = window.Faces();
  const std::unordered_set<RowKey> keys(rows.begin(), rows.end());
  if (RowsOf(faces, keys).empty()) return;
  ReleaseRows(
      platform, window, [&] { return RowsOf(faces, keys); }, /*followsSelection=*/false);
}

void ReleaseEverything(FontTable& fonts, FaceList& faces, const UnlistedRegistrations& unlisted) {
  // Once per row, as the release button does.
  const int count = faces.Count();
  for (int row = 0; row < count; ++row) Module1::RemoveFontFile(fonts, faces.Path(row));
  for (const std::wstring& path : unlisted.Paths()) Module1::RemoveFontFile(fonts, path);
  // The program ends next: a notice held back for later would never go.
  fonts.SendPendingNotice();
}

}  // namespace mivora
