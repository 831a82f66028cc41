#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/face_style.h"

namespace mivora {

// What one row of the face list stands for: a face name as the font table
// lists it, or one style of such a face: the style a file brought to a face
// the table had already (the other styles of that face name being other
// files', or installed), or the one style a file brought with a new face.
struct ListedFace {
  std::wstring face;
  std::optional<FaceStyle> style;

  // The row's text. A face's row shows its name exactly, and so does the row
  // of a family's regular style; another style's row shows the face name, one
  // blank and the style's own name ("Fuji Test Serif Bold", "@Fuji Test Serif
  // Bold"), so that it begins as the face does and reads apart from the
  // family's own row and from the other styles' rows.
  std::wstring Text() const { return NamesItsStyle() ? face + L" " + style->name : face; }
  bool NamesItsStyle() const { return style && !IsRegularStyle(*style); }
  // What a row of that text stands for, given its style, if it has one.
  static ListedFace OfRow(const std::wstring& text, const std::optional<FaceStyle>& style) {
    if (!style) return {text, std::nullopt};
    if (IsRegularStyle(*style) || text.size() <= style->name.size()) return {text, style};
    return {text.substr(0, text.size() - style->name.size() - 1), style};
  }
  bool operator==(const ListedFace&) const = default;
};

// A row as appended: rows are numbered from 1 in the order they were
// appended, each number once; 0 is no row. A row keeps its number wherever
// it shows and whatever goes before it.
using RowKey = std::uint64_t;

// The registered face list: row i holds a listed face and the path of the
// font file whose registration added it. Rows are appended and removed in pairs.
class FaceList {
 public:
  virtual int Count() = 0;
  // The row's text (ListedFace::Text).
  virtual std::wstring Face(int row) = 0;
  // The face the row stands for, with its style for a style's row.
  virtual ListedFace Listed(int row) = 0;
  virtual std::wstring Path(int row) = 0;
  virtual RowKey Append(const ListedFace& face, const std::wstring& path) = 0;
  virtual void RemoveAt(int row) = 0;
  virtual RowKey Key(int row) = 0;
  // Whether the row of that key is listed still.
  virtual bool Holds(RowKey key) = 0;
  // The number of the last row appended, listed or not; 0 before the first.
  virtual RowKey LastAppended() = 0;
  // Where the row appended last of those listed now shows; -1 with no row.
  virtual int NewestRow() = 0;
  virtual bool IsSelected(int row) = 0;
  virtual int SelectedCount() = 0;
  // The selected rows, in order.
  virtual std::vector<int> SelectedRows() = 0;
  virtual void Select(int row) = 0;
  // The row becomes the only selected one, and is shown; the current row
  // stays as it was. Not a change of the selection that SelectionChanges counts.
  virtual void ChooseAlone(int row) = 0;
  // Counts the changes of the selection that the user or a handler made;
  // Select does not count.
  virtual std::uint64_t SelectionChanges() = 0;
  // The current row: -1 until something makes a row current, and again once
  // the list is empty or the row is set to -1.
  virtual int ListIndex() = 0;
  virtual void SetListIndex(int row) = 0;
  // Shows the rows as they now stand, at once.
  virtual void Redraw() = 0;

 protected:
  ~FaceList() = default;
};

}  // namespace mivora
