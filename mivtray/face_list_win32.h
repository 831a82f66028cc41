#pragma once

#include <windows.h>

#include "fonts/face_list.h"

namespace mivora::mivtray {

// The registered face list over its two list boxes: the visible one of face
// names with an extended selection, and the hidden one of paths.
class FaceListWin32 final : public FaceList {
 public:
  // The timer of the face list that ends a hold of its drawing; the list's
  // window procedure hands its WM_TIMER to RedrawNow.
  static constexpr UINT_PTR kRedrawTimer = 0x4D56;  // an id of our own: list boxes use small ones
  static constexpr UINT kRedrawMilliseconds = 100;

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
  // Paints the rows appended since the drawing was held.
  void RedrawNow();

 private:
  HWND faces_ = nullptr;
  HWND paths_ = nullptr;
  // A list box always has a caret row, even with nothing selected.
  bool hasCurrent_ = false;
  // A shown list that paints every row appended is slow: while a run appends,
  // it paints at most every 100 milliseconds, and once more at the end.
  bool drawingHeld_ = false;
};

}  // namespace mivora::mivtray
