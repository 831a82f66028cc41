#include "mivtray/face_list_win32.h"

#include "common/win32/controls.h"

namespace mivora::mivtray {

int FaceListWin32::Count() { return static_cast<int>(::SendMessageW(faces_, LB_GETCOUNT, 0, 0)); }

std::wstring FaceListWin32::Face(int row) { return win32::ListRowText(faces_, row); }

std::wstring FaceListWin32::Path(int row) { return win32::ListRowText(paths_, row); }

void FaceListWin32::Append(const std::wstring& face, const std::wstring& path) {
  drawing_.Hold(faces_, faces_);
  // Neither list sorts, so both rows land at the end, side by side.
  ::SendMessageW(faces_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  ::SendMessageW(paths_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

void FaceListWin32::RemoveAt(int row) {
  ::SendMessageW(paths_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  ::SendMessageW(faces_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  if (Count() == 0) hasCurrent_ = false;  // a row appended later is not current
}

bool FaceListWin32::IsSelected(int row) {
  return ::SendMessageW(faces_, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
}

int FaceListWin32::SelectedCount() {
  const LRESULT count = ::SendMessageW(faces_, LB_GETSELCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

void FaceListWin32::Select(int row) {
  ::SendMessageW(faces_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
}

int FaceListWin32::ListIndex() {
  if (!hasCurrent_) return -1;
  return static_cast<int>(::SendMessageW(faces_, LB_GETCARETINDEX, 0, 0));
}

void FaceListWin32::SetListIndex(int row) {
  hasCurrent_ = row >= 0 && row < Count();
  if (hasCurrent_) ::SendMessageW(faces_, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
}

void FaceListWin32::Redraw() {
  RedrawNow();
  for (HWND list : {faces_, paths_})
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace mivora::mivtray
