#include "mivtray/face_list/face_list_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "common/win32/controls.h"

namespace mivora::mivtray {

namespace {

constexpr wchar_t kDropHint[] = L"ここにドラッグ＆ドロップしてください";

// The messages after which other rows may lie under the pointer.
bool MayScroll(UINT message) {
  switch (message) {
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case LB_SETTOPINDEX:
    case LB_SETCARETINDEX:
      return true;
  }
  return false;
}

}  // namespace

FaceListWin32::FaceListWin32()
    : dropTarget_([this](std::vector<std::wstring> files) {
        if (handlers_.dropped) handlers_.dropped(std::move(files));
      }) {}

FaceListWin32::~FaceListWin32() {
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
  listBoxProcedure_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(faces_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
  // Fails without OLE on the thread; the list then takes no drops.
  takesDrops_ = SUCCEEDED(::RegisterDragDrop(faces_, &dropTarget_));
  tip_ = win32::AddToolTip(faces_, kDropHint, /*relayed=*/true);
  // Lines break at the line ends of the text only: a path shows whole.
  if (tip_) ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
}

LRESULT CALLBACK FaceListWin32::Procedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FaceListWin32*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT FaceListWin32::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEMOVE) PointerAt(lParam);
  win32::RelayToToolTip(tip_, faces_, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      if (wParam != win32::DrawingHold::kTimer) break;
      drawing_.Release();
      RowsMovedUnderPointer();
      return 0;
    case WM_RBUTTONDOWN: {
      const LRESULT result = ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
      POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(faces_, &screen);
      if (handlers_.contextMenu) handlers_.contextMenu(screen);
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_DELETE && handlers_.release) {
        // A held key repeats: only its first press releases.
        const bool repeated = (lParam & (1 << 30)) != 0;
        if (!repeated) handlers_.release();
        return 0;
      }
      if (wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0) {
        SelectAll();
        return 0;
      }
      break;
    case WM_CHAR:
      // Control characters (Ctrl+A, Tab, Enter, Backspace) keep their meaning.
      if (wParam < L' ') break;
      Typed(static_cast<wchar_t>(wParam));
      return 0;
    case WM_IME_CHAR:
      // An input method's text, a character at a time; one outside the basic
      // plane comes as its two halves, which no face begins with alone.
      Typed(static_cast<wchar_t>(wParam));
      return 0;
    case WM_SETFONT: {
      const LRESULT result = ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
      FontChanged();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
      RowsInSightChanged();
      return result;
    }
    case WM_CONTEXTMENU:
      // The menu key or Shift+F10 open the menu at the list; the mouse opened it already.
      if (lParam == -1 && handlers_.contextMenu) {
        RECT place{};
        ::GetWindowRect(faces_, &place);
        handlers_.contextMenu({place.left, place.top});
      }
      return 0;
  }
  const LRESULT result = ::CallWindowProcW(listBoxProcedure_, faces_, message, wParam, lParam);
  if (MayScroll(message) && ::SendMessageW(faces_, LB_GETTOPINDEX, 0, 0) != topRow_) {
    RowsMovedUnderPointer();
  }
  return result;
}

void FaceListWin32::PointerAt(LPARAM point) {
  if (!tip_) return;
  const LRESULT hit = ::SendMessageW(faces_, LB_ITEMFROMPOINT, 0, point);
  // The high word is set for a point below the last row.
  const int row = HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
  if (row == tipRow_) return;
  tipRow_ = row;
  topRow_ = static_cast<int>(::SendMessageW(faces_, LB_GETTOPINDEX, 0, 0));
  win32::SetToolTipText(tip_, faces_,
                        row >= 0 && handlers_.rowTip ? handlers_.rowTip(row) : kDropHint);
}

void FaceListWin32::RowsMovedUnderPointer() {
  if (!tip_) return;
  POINT pointer{};
  RECT inside{};
  ::GetCursorPos(&pointer);
  ::ScreenToClient(faces_, &pointer);
  ::GetClientRect(faces_, &inside);
  const int shownRow = tipRow_;
  tipRow_ = -2;
  if (!::PtInRect(&inside, pointer)) return;  // the tooltip shows only over the list
  PointerAt(MAKELPARAM(pointer.x, pointer.y));
  // A tip on show that named another row goes; the next rest shows the new one.
  if (tipRow_ != shownRow && ::IsWindowVisible(tip_)) ::SendMessageW(tip_, TTM_POP, 0, 0);
}

namespace {

// The most characters taken from the queue at once: beyond the longest
// prefix they would be dropped anyway, and the rest wait for the next time.
constexpr int kMostJoined = 256;

bool IsTypedCharacter(const MSG& message) {
  return (message.message == WM_CHAR && message.wParam >= L' ') || message.message == WM_IME_CHAR;
}

}  // namespace

void FaceListWin32::Typed(wchar_t character) {
  std::wstring characters(1, character);
  DWORD time = static_cast<DWORD>(::GetMessageTime());
  MSG waiting;
  for (int joined = 0; joined < kMostJoined &&
                       ::PeekMessageW(&waiting, faces_, WM_CHAR, WM_IME_CHAR, PM_NOREMOVE) &&
                       IsTypedCharacter(waiting);
       ++joined) {
    ::PeekMessageW(&waiting, faces_, waiting.message, waiting.message, PM_REMOVE);
    characters.push_back(static_cast<wchar_t>(waiting.wParam));
    time = waiting.time;
  }
  const int current = static_cast<int>(::SendMessageW(faces_, LB_GETCARETINDEX, 0, 0));
  const std::optional<int> row = typed_.Type(characters, time, beside_, hasCurrent_ ? current : 0);
  if (row) SelectAlone(*row);
}

void FaceListWin32::SelectAlone(int row) {
  ::SendMessageW(faces_, LB_SETSEL, FALSE, -1);
  ::SendMessageW(faces_, LB_SETSEL, TRUE, row);
  ::SendMessageW(faces_, LB_SETANCHORINDEX, static_cast<WPARAM>(row), 0);
  ::SendMessageW(faces_, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
  SelectionChanged();
}

void FaceListWin32::SelectAll() {
  if (Count() == 0) return;
  ::SendMessageW(faces_, LB_SETSEL, TRUE, -1);
  SelectionChanged();
}

void FaceListWin32::FontChanged() {
  const int height = std::max(1, win32::FontLineHeight(faces_));
  ::SendMessageW(faces_, LB_SETITEMHEIGHT, 0, height);
  painter_.SetRowHeight(height);
  RowsInSightChanged();
}

void FaceListWin32::RowsInSightChanged() {
  RECT inner{};
  ::GetClientRect(faces_, &inner);
  const int height = std::max(1, static_cast<int>(::SendMessageW(faces_, LB_GETITEMHEIGHT, 0, 0)));
  painter_.SetRowsInSight(static_cast<int>(inner.bottom) / height + 1);
}

void FaceListWin32::DrawRow(const DRAWITEMSTRUCT& item) {
  const int row = static_cast<int>(item.itemID);
  if (row < 0 || row >= Count()) return painter_.Draw(item, L"", {});
  const ListedFace listed = Listed(row);
  painter_.Draw(item, listed.Text(), listed);
}

void FaceListWin32::DrawInOwnFaces(bool on) {
  if (on == painter_.DrawsInOwnFaces()) return;
  painter_.DrawInOwnFaces(on);
  ::InvalidateRect(faces_, nullptr, TRUE);
}

void FaceListWin32::ListByName(bool on) {
  if (on == byName_) return;
  byName_ = on;
  const std::vector<int> order = on ? beside_.OrderByName() : beside_.OrderByLoad();
  const int count = Count();
  if (count == 0) return;
  std::vector<std::wstring> texts, paths;
  std::vector<bool> selected;
  texts.reserve(order.size());
  paths.reserve(order.size());
  for (const int row : order) {
    texts.push_back(Face(row));
    paths.push_back(Path(row));
    selected.push_back(IsSelected(row));
  }
  const int caret = static_cast<int>(::SendMessageW(faces_, LB_GETCARETINDEX, 0, 0));
  const RowKey caretKey = caret >= 0 && caret < count ? beside_.Key(caret) : 0;
  drawing_.Hold(faces_, faces_);
  for (HWND list : {faces_, paths_}) {
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    ::SendMessageW(list, LB_INITSTORAGE, static_cast<WPARAM>(count), 64 * sizeof(wchar_t));
  }
  for (std::size_t row = 0; row < order.size(); ++row) {
    ::SendMessageW(faces_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[row].c_str()));
    ::SendMessageW(paths_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paths[row].c_str()));
    if (selected[row]) ::SendMessageW(faces_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
  }
  beside_.Reorder(order);
  for (int row = 0; row < count; ++row) {
    if (beside_.Key(row) != caretKey) continue;
    ::SendMessageW(faces_, LB_SETCARETINDEX, static_cast<WPARAM>(row), FALSE);
    break;
  }
  Changed();
  Redraw();
}

int FaceListWin32::CountContaining(const std::wstring& text) {
  return beside_.CountContaining(FoldedForSearch(text));
}

bool FaceListWin32::ChooseContaining(const std::wstring& text, bool backwards) {
  const int current =
      hasCurrent_ ? static_cast<int>(::SendMessageW(faces_, LB_GETCARETINDEX, 0, 0)) : -1;
  const std::optional<int> row = beside_.Containing(current, FoldedForSearch(text), backwards);
  if (row) SelectAlone(*row);
  return row.has_value();
}

bool FaceListWin32::ChooseEveryContaining(const std::wstring& text) {
  const std::vector<int> rows = beside_.EveryContaining(FoldedForSearch(text));
  if (rows.empty()) return false;
  ::SendMessageW(faces_, LB_SETSEL, FALSE, -1);
  for (const int row : rows) ::SendMessageW(faces_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
  ::SendMessageW(faces_, LB_SETANCHORINDEX, static_cast<WPARAM>(rows.front()), 0);
  ::SendMessageW(faces_, LB_SETCARETINDEX, static_cast<WPARAM>(rows.front()), FALSE);
  SelectionChanged();
  return true;
}

void FaceListWin32::SelectionChanged() {
  // As when the user changed the selection: the window follows it.
  ::SendMessageW(::GetParent(faces_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(faces_), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(faces_));
}

void FaceListWin32::Changed() {
  // The row under a resting pointer may be another one now: the tooltip
  // follows once the drawing is let go, not at every row of a load.
  tipRow_ = -2;
  if (handlers_.changed) handlers_.changed();
}

int FaceListWin32::Count() { return static_cast<int>(::SendMessageW(faces_, LB_GETCOUNT, 0, 0)); }

std::wstring FaceListWin32::Face(int row) { return win32::ListRowText(faces_, row); }

ListedFace FaceListWin32::Listed(int row) {
  const std::wstring text = Face(row);
  if (row < 0 || row >= beside_.Count()) return {text, std::nullopt};
  return ListedFace::OfRow(text, beside_.Style(row));
}

std::wstring FaceListWin32::Path(int row) { return win32::ListRowText(paths_, row); }

RowKey FaceListWin32::Append(const ListedFace& face, const std::wstring& path) {
  drawing_.Hold(faces_, faces_);
  // The face may come from another file now: what was made ready to draw it goes.
  painter_.Forget(face.face);
  // Neither list box sorts: both rows go to the same place, side by side.
  const int at = byName_ ? beside_.PlaceByName(face) : Count();
  const WPARAM place = at == Count() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(at);
  ::SendMessageW(faces_, LB_INSERTSTRING, place, reinterpret_cast<LPARAM>(face.Text().c_str()));
  ::SendMessageW(paths_, LB_INSERTSTRING, place, reinterpret_cast<LPARAM>(path.c_str()));
  const RowKey key = beside_.InsertAt(at, face);
  if (handlers_.appended) handlers_.appended(path);
  Changed();
  return key;
}

void FaceListWin32::RemoveAt(int row) {
  drawing_.Hold(faces_, faces_);
  // Before its file is released: a font of it held ready would keep the file.
  painter_.Forget(Listed(row).face);
  ::SendMessageW(paths_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  ::SendMessageW(faces_, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  beside_.RemoveAt(row);
  if (Count() == 0) hasCurrent_ = false;  // a row appended later is not current
  Changed();
}

bool FaceListWin32::IsSelected(int row) {
  return ::SendMessageW(faces_, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0;
}

int FaceListWin32::SelectedCount() {
  const LRESULT count = ::SendMessageW(faces_, LB_GETSELCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::vector<int> FaceListWin32::SelectedRows() {
  std::vector<int> rows(static_cast<std::size_t>(SelectedCount()));
  if (rows.empty()) return rows;
  const LRESULT got = ::SendMessageW(faces_, LB_GETSELITEMS, static_cast<WPARAM>(rows.size()),
                                     reinterpret_cast<LPARAM>(rows.data()));
  rows.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
  return rows;
}

void FaceListWin32::Select(int row) {
  ::SendMessageW(faces_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
}

void FaceListWin32::ChooseAlone(int row) {
  ::SendMessageW(faces_, LB_SETSEL, FALSE, -1);
  ::SendMessageW(faces_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
  // Shown, without moving the caret: the current row is the caller's to set.
  const int top = static_cast<int>(::SendMessageW(faces_, LB_GETTOPINDEX, 0, 0));
  RECT inside{};
  ::GetClientRect(faces_, &inside);
  const int height = std::max(1, static_cast<int>(::SendMessageW(faces_, LB_GETITEMHEIGHT, 0, 0)));
  const int rowsShown = std::max(1, static_cast<int>(inside.bottom / height));
  if (row < top || row >= top + rowsShown) {
    ::SendMessageW(faces_, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, row - rowsShown + 1)),
                   0);
  }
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
  drawing_.Release();
  RowsMovedUnderPointer();
  for (HWND list : {faces_, paths_})
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace mivora::mivtray
