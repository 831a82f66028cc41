/*
 * Looks up, counts and removes rows by walking one vector, where a row's index is its place in the
 * list and shifts on removal, while its key stays with it.
 */
#include "support/face_list_memory.h"

#include <algorithm>

namespace mivora::testing {

RowKey FaceListMemory::Append(const ListedFace& face, const std::wstring& path) {
  // The first key is 1, and keys are not reused: after keys 1 to 3, removing the last row still
  // makes the next key 4.
  rows_.push_back({face.Text(), path, false, face.style, ++lastKey_});
  return lastKey_;
}

bool FaceListMemory::Holds(RowKey key) {
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) { return row.key == key; });
}

int FaceListMemory::NewestRow() {
  const auto newest = std::max_element(rows_.begin(), rows_.end(),
                                       [](const Row& a, const Row& b) { return a.key < b.key; });
  return newest == rows_.end() ? -1 : static_cast<int>(newest - rows_.begin());
}

void FaceListMemory::ChooseAlone(int row) {
  for (Row& each : rows_) each.selected = false;
  rows_.at(static_cast<std::size_t>(row)).selected = true;
}

ListedFace FaceListMemory::Listed(int row) {
  const Row& at = rows_.at(static_cast<std::size_t>(row));
  return ListedFace::OfRow(at.face, at.style);
}

void FaceListMemory::RemoveAt(int row) {
  // Unlike at(), erase checks no range, so row must exist.
  rows_.erase(rows_.begin() + row);
  if (rows_.empty()) caret_ = -1;
  // The caret keeps its index, not its row: with three rows, removing row 0 leaves caret 1 on the
  // former row 2, while caret 2 moves back to 1.
  if (caret_ >= static_cast<int>(rows_.size())) caret_ = static_cast<int>(rows_.size()) - 1;
}

int FaceListMemory::SelectedCount() {
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.selected; }));
}

std::vector<std::wstring> FaceListMemory::Faces() const {
  std::vector<std::wstring> faces;
  for (const Row& row : rows_) faces.push_back(row.face);
  return faces;
}

std::vector<int> FaceListMemory::SelectedRows() {
  std::vector<int> selected;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].selected) selected.push_back(static_cast<int>(i));
  }
  return selected;
}

}  // namespace mivora::testing
