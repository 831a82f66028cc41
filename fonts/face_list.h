#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/face_style.h"

namespace mivora {

// What one row of the face list stands for: a face name as the font table
// lists it, or one style of such a face that a file added to a face the table
// had already (the other styles of that face name being other files', or
// installed).
struct ListedFace {
  std::wstring face;
  std::optional<FaceStyle> style;

  // The row's text. A face's row shows its name exactly; a style's row shows
  // the face name, one blank and the style's own name ("Fuji Test Serif
  // Bold", "@Fuji Test Serif Bold"), so that it begins as the face does and
  // reads apart from the face's own row and from the other styles' rows.
  std::wstring Text() const { return style ? face + L" " + style->name : face; }
  // What a row of that text stands for, given its style, if it has one.
  static ListedFace OfRow(const std::wstring& text, const std::optional<FaceStyle>& style) {
    if (!style || text.size() <= style->name.size()) return {text, std::nullopt};
    return {text.substr(0, text.size() - style->name.size() - 1), style};
  }
  bool operator==(const ListedFace&) const = default;
};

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
  virtual void Append(const ListedFace& face, const std::wstring& path) = 0;
  virtual void RemoveAt(int row) = 0;
  virtual bool IsSelected(int row) = 0;
  virtual int SelectedCount() = 0;
  // The selected rows, in order.
  virtual std::vector<int> SelectedRows() = 0;
  virtual void Select(int row) = 0;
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
