#pragma once

#include <windows.h>

#include "common/win32/drawing_hold.h"
#include "fonts/face_list.h"

namespace mivora::mivtray {

// The registered face list over its two list boxes: the visible one of face
// names with an extended selection, and the hidden one of paths.
class FaceListWin32 final : public FaceList {
 public:
  FaceListWin32() = default;
  // The two list boxes, once they exist.
  void Attach(HWND faceList, HWND pathList) {
    faces_ = faceList;
    paths_ = pathList;
  }

  int Count() override;
  std::wstring Face(int row) override;
  std::wstring Path(int row) override;
  void Append(const std::wstring& face, const std::wstring& path) override;
  void RemoveAt(int row) override;
  bool IsSelected(int row) override;
  int SelectedCount() override;
  void Select(int row) override;
  // The caret row of the face list, once a row was made current.
  int ListIndex() override;
  void SetListIndex(int row) override;
  void Redraw() override;
  // The user moved the selection: the caret row is the current row now.
  void FollowCaret() { hasCurrent_ = true; }
  // Paints the rows appended since the drawing was held; the face list's
  // window procedure calls it for the hold's timer.
  void RedrawNow() { drawing_.Release(); }

 private:
  HWND faces_ = nullptr;
  HWND paths_ = nullptr;
  // A list box always has a caret row, even with nothing selected.
  bool hasCurrent_ = false;
  win32::DrawingHold drawing_;
};

}  // namespace mivora::mivtray
