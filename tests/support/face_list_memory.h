/*
 * Gives tests a face list without a window: one vector holds the rows, with the caret, the last
 * key and two counters beside it. Calls through FaceList and the test's own helpers work on this
 * same state, so a test can play the user, run code against the interface and then compare the
 * rows.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fonts/face_list.h"

namespace mivora::testing {

// The registered face list in memory, with an extended selection and a caret.
class FaceListMemory : public FaceList {
 public:
  struct Row {
    std::wstring face;  // the row's text
    std::wstring path;
    bool selected = false;
    // Empty for a row appended by face name alone.
    std::optional<FaceStyle> style;
    RowKey key = 0;
    // Compares the key and selection too, so two rows with the same face and path still differ.
    bool operator==(const Row&) const = default;
    // As a failed expectation shows it.
    friend void PrintTo(const Row& row, std::ostream* out) {
      *out << ::testing::PrintToString(row.face) << " " << ::testing::PrintToString(row.path)
           << (row.selected ? " selected" : "") << " #" << row.key;
    }
  };

  int Count() override { return static_cast<int>(rows_.size()); }
  std::wstring Face(int row) override { return rows_.at(static_cast<std::size_t>(row)).face; }
  ListedFace Listed(int row) override;
  std::wstring Path(int row) override { return rows_.at(static_cast<std::size_t>(row)).path; }
  RowKey Append(const ListedFace& face, const std::wstring& path) override;
  // A row of a face name.
  RowKey Append(const std::wstring& face, const std::wstring& path) {
    // Goes through the virtual Append, so a derived class that overrides it also sees rows added
    // by name.
    return Append(ListedFace{face, std::nullopt}, path);
  }
  void RemoveAt(int row) override;
  RowKey Key(int row) override { return rows_.at(static_cast<std::size_t>(row)).key; }
  bool Holds(RowKey key) override;
  // Stays the same when that row is removed, and is 0 before the first append; Holds tells whether
  // the row is still there.
  RowKey LastAppended() override { return lastKey_; }
  int NewestRow() override;
  bool IsSelected(int row) override { return rows_.at(static_cast<std::size_t>(row)).selected; }
  int SelectedCount() override;
  std::vector<int> SelectedRows() override;
  // Adds to the selection and leaves the other rows as they are, unlike ChooseAlone.
  void Select(int row) override { rows_.at(static_cast<std::size_t>(row)).selected = true; }
  void ChooseAlone(int row) override;
  std::uint64_t SelectionChanges() override { return selectionChanges_; }
  int ListIndex() override { return rows_.empty() ? -1 : caret_; }
  // A row out of range clears the caret: with three rows, 2 is kept and 3 gives -1.
  void SetListIndex(int row) override { caret_ = row >= 0 && row < Count() ? row : -1; }
  void Redraw() override { ++redraws_; }

  // As the user selects a row, or takes it out of the selection.
  void SetSelected(int row, bool selected) {
    rows_.at(static_cast<std::size_t>(row)).selected = selected;
    // Counts each call, even one that changes nothing. Select and ChooseAlone leave the counter
    // alone, so it tells the user's changes from the program's.
    ++selectionChanges_;
  }
  std::vector<std::wstring> Faces() const;
  const std::vector<Row>& Rows() const { return rows_; }
  int Redraws() const { return redraws_; }

 private:
  std::vector<Row> rows_;
  RowKey lastKey_ = 0;
  int caret_ = -1;
  int redraws_ = 0;
  std::uint64_t selectionChanges_ = 0;
};

}  // namespace mivora::testing
