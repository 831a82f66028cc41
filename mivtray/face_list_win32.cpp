/*
 * Shows the face names in one list box and keeps their paths in another, the same row number in
 * both. Attach has to come before any use of the rows; it puts Procedure in front of the visible
 * list's own, and HandleMessage takes the keys, the menu, the hold's timer and the tip from there
 * and passes the rest on. Append holds the drawing, which the timer or Redraw releases.
 */
#include "mivtray/face_list_win32.h"

#include <windowsx.h>

#include "common/win32/controls.h"

namespace mivora::mivtray {

FaceListWin32::FaceListWin32()
    : dropTarget_([this](std::vector<std::wstring> files) {
        if (handlers_.dropped) handlers_.dropped(std::move(files));
      }) {}

FaceListWin32::~FaceListWin32() {
  // A list never attached or already destroyed has nothing to give back. A living one must lose
  // its pointers to this object, or its next message or drop would reach freed memory.
  if (!faces_ || !::IsWindow(faces_)) return;
  if (takesDrops_) ::RevokeDragDrop(faces_);
  if (listBoxProcedure_) {
    ::SetWindowLongPtrW(faces_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listBoxProcedure_));
    ::SetWindowLongPtrW(faces_, GWLP_USERDATA, 0);
  }
}

void FaceListWin32::Attach(HWND faceList, HWND pathList, Handlers handlers) {
  faces_ = faceList;
  paths_ = pathList;
  handlers_ = std::move(handlers);
  ::SetWindowLongPtrW(faces_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Swapped in only after the object's pointer is stored: Procedure uses that pointer unchecked
  // from its first message on.
  listBoxProcedure_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(faces_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
  // Fails without OLE on the thread; the list then takes no drops.
  takesDrops_ = SUCCEEDED(::RegisterDragDrop(faces_, &dropTarget_));
  tip_ = win32::AddToolTip(faces_, L"ここにドラッグ＆ドロップしてください", /*relayed=*/true);
}

LRESULT CALLBACK FaceListWin32::Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FaceListWin32*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT FaceListWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  win32::RelayToToolTip(tip_, faces_, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      // Other timers are the list box's own and go on to its procedure.
      if (wParam != win32::DrawingHold::kTimer) break;
      drawing_.Release();
      return 0;
    case WM_RBUTTONDOWN: {
      // The list box handles the press first, so that the menu's handler meets the list as the
      // press left it.
      const LRESULT result = ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(faces_, &screen);
      if (handlers_.contextMenu) handlers_.contextMenu(screen);
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_DELETE && handlers_.release) {
        handlers_.release();
        return 0;
      }
      if (wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0) {
        ::SendMessageW(faces_, LB_SETSEL, TRUE, -1);
        // As when the user changed the selection: the window follows it.
        ::SendMessageW(::GetParent(faces_), WM_COMMAND,
                       MAKEWPARAM(::GetDlgCtrlID(faces_), LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(faces_));
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      // The menu key or Shift+F10 open the menu at the list; the mouse opened it already.
      if (lParam == -1 && handlers_.contextMenu) {
        RECT place{};
        ::GetWindowRect(faces_, &place);
        handlers_.contextMenu({place.left, place.top});
      }
      // Answered for the mouse as well: the default handling would pass the message on to the
      // parent window.
      return 0;
  }
  return ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
}

int FaceListWin32::Count() { return static_cast<int>(::SendMessageW(faces_, LB_GETCOUNT, 0, 0)); }

std::wstring FaceListWin32::Face(int row) { return win32::ListRowText(faces_, row); }

std::wstring FaceListWin32::Path(int row) { return win32::ListRowText(paths_, row); }

void FaceListWin32::Append(const std::wstring& face, const std::wstring& path) {
  drawing_.Hold(faces_, faces_);
  // Neither list sorts, so both rows land at the end, side by side.
  ::SendMessageW(faces_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  ::SendMessageW(paths_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
}

// The same number goes from both lists, or every later name would stand beside another row's path.
// The rows after it move up by one.
void FaceListWin32::RemoveAt(int row) {
  ::SendMessageW(paths_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  ::SendMessageW(faces_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  if (Count() == 0) hasCurrent_ = false;  // a row appended later is not current
}

bool FaceListWin32::IsSelected(int row) {
  // LB_ERR is negative, so a row that does not exist counts as not selected.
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

// With three rows, 0 to 2 become current; -1 or 3 leaves no current row and the caret where it
// was. FALSE has the list scroll until the row is fully visible.
void FaceListWin32::SetListIndex(int row) {
  hasCurrent_ = row >= 0 && row < Count();
  if (hasCurrent_) ::SendMessageW(faces_, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
}

void FaceListWin32::Redraw() {
  // The hold ends first, so that it does not keep back the painting asked for below.
  drawing_.Release();
  for (HWND list : {faces_, paths_})
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace mivora::mivtray
