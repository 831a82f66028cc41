#pragma once

#include <string>

namespace mivora {

// The registered face list: row i holds a face name and the path of the font
// file whose registration added it. Rows are appended and removed in pairs.
class FaceList {
 public:
  virtual int Count() = 0;
  virtual std::wstring Face(int row) = 0;
  virtual std::wstring Path(int row) = 0;
  virtual void Append(const std::wstring& face, const std::wstring& path) = 0;
  virtual void RemoveAt(int row) = 0;
  virtual bool IsSelected(int row) = 0;
  virtual int SelectedCount() = 0;
  virtual void Select(int row) = 0;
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
