#include "mivtray/form4.h"

#include "common/win32/dialog_keys.h"

#include <commctrl.h>

#include "common/path_routines.h"
#include "mivtray/rules/error_list_place.h"
#include "mivtray/rules/error_texts.h"
#include "mivtray/rules/tip_texts.h"

namespace mivora::mivtray {

namespace {

constexpr COLORREF kListBack = RGB(255, 192, 192);

constexpr win32::ControlDesign kDesign[] = {
    // At its designed height, which need not be whole rows.
    {Form4::kList1, L"LISTBOX", L"",
     WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, 0,
     0, 1995, 780},
    // As wide and high as the longest reason's two lines need.
    {Form4::kCommand1, L"BUTTON", L"", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE, 0, 0,
     780, 1995, 585},
};

}  // namespace

Form4::Form4(MessageBoxes& messages) : messages_(messages), controls_(kDesign) {}

Form4::~Form4() {
  HWND list = controls_[kList1];
  if (listBoxProcedure_ && list && ::IsWindow(list)) {
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listBoxProcedure_));
  }
}

bool Form4::Create(HWND mainWindow) {
  mainWindow_ = mainWindow;
  // A window made anew holds no rows, and nothing of the last one's drawing.
  ERTypes_.clear();
  tips_.clear();
  tipRow_ = -1;
  drawing_ = win32::DrawingHold();
  const FrameDesign frame{
      .caption = L"エラーリスト",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
      .exStyle = WS_EX_TOOLWINDOW,
      .innerWidth = 1995,
      .innerHeight = 1365,
  };
  if (!CreateFrame({L"MivoraForm4", nullptr, nullptr}, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  SetFocusHome(controls_[kList1]);
  win32::JoinWindowRound(hwnd(), 1);
  listBack_.reset(::CreateSolidBrush(kListBack));
  HWND list = controls_[kList1];
  ::SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  listBoxProcedure_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProcedure)));
  tip_ = win32::AddToolTip(list, L"", /*relayed=*/true);
  if (tip_) ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  Form_Load();
  return true;
}

LRESULT CALLBACK Form4::ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Form4*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
  if (message == WM_MOUSEMOVE) self->PointerOnList(lParam);
  win32::RelayToToolTip(self->tip_, list, message, wParam, lParam);
  return ::CallWindowProcW(self->listBoxProcedure_, list, message, wParam, lParam);
}

void Form4::PointerOnList(LPARAM point) {
  const LRESULT hit = ::SendMessageW(controls_[kList1], LB_ITEMFROMPOINT, 0, point);
  // The high word is set for a point below the last row.
  const int row = HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
  if (row == tipRow_) return;
  tipRow_ = row;
  const bool known = row >= 0 && static_cast<std::size_t>(row) < tips_.size();
  if (!known) ::SendMessageW(tip_, TTM_POP, 0, 0);
  std::wstring text;
  if (known) {
    const RowTip& tip = tips_[static_cast<std::size_t>(row)];
    text = ErrorRowTipText(tip.path, TypeOfRow(row), tip.note);
  }
  win32::SetToolTipText(tip_, controls_[kList1], text);
}

void Form4::Form_Load() {
  controls_.SetFont({kList1}, win32::kControlFace, win32::kControlPoints);
  controls_.SetFont({kCommand1}, win32::kControlFace, 825);
}

void Form4::AddFname(const std::wstring& Fname, ERType type) { AddFnameWithNote(Fname, type, L""); }

void Form4::AddFnameWithNote(const std::wstring& Fname, ERType type, const std::wstring& note) {
  HWND list = controls_[kList1];
  drawing_.Hold(list, hwnd());
  const std::wstring name =
      よく使う物::GetFname(Fname) + (note.empty() ? L"" : L"（" + note + L"）");
  const LRESULT row = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  if (row < 0) return;  // the list is full
  ERTypes_.resize(static_cast<std::size_t>(row) + 1);
  ERTypes_[static_cast<std::size_t>(row)] = type;
  tips_.resize(static_cast<std::size_t>(row) + 1);
  tips_[static_cast<std::size_t>(row)] = {Fname, note};
  ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  List1_Click();
  // Back to just below the main window, also after the user moved it.
  PlaceBelowMainWindow();
  if (!::IsWindowVisible(hwnd())) ::ShowWindow(hwnd(), SW_SHOW);
}

void Form4::FollowMainWindow() {
  if (hwnd() && ::IsWindowVisible(hwnd())) PlaceBelowMainWindow();
}

// A move or a show that changes nothing costs a round trip to the window
// server all the same.
void Form4::PlaceBelowMainWindow() {
  RECT main{}, place{};
  ::GetWindowRect(mainWindow_, &main);
  ::GetWindowRect(hwnd(), &place);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(mainWindow_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const ScreenPoint to =
      ErrorListPlace({main.left, main.top, main.right, main.bottom}, place.right - place.left,
                     place.bottom - place.top, {work.left, work.top, work.right, work.bottom});
  if (place.left != to.x || place.top != to.y) {
    ::SetWindowPos(hwnd(), nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Form4::ListClear() {
  drawing_.Release();
  ERTypes_.clear();
  tips_.clear();
  tipRow_ = -1;
  ::SendMessageW(controls_[kList1], LB_RESETCONTENT, 0, 0);
  ::SetWindowTextW(controls_[kCommand1], L"");
}

int Form4::SelectedRow() const {
  return static_cast<int>(::SendMessageW(controls_[kList1], LB_GETCURSEL, 0, 0));
}

ERType Form4::TypeOfRow(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= ERTypes_.size()) return 0;
  return ERTypes_[static_cast<std::size_t>(row)];
}

void Form4::List1_Click() {
  const std::wstring caption = ErrorButtonCaption(TypeOfRow(SelectedRow()));
  if (win32::WindowText(controls_[kCommand1]) != caption) {
    ::SetWindowTextW(controls_[kCommand1], caption.c_str());
  }
}

void Form4::Command1_Click() {
  // With no rows there is no selected row either.
  const int row = SelectedRow();
  if (row < 0) return;
  const ERType type = TypeOfRow(row);
  // A known code's box is titled with the file name; any other has the program's title.
  const std::optional<std::wstring> title =
      IsKnownErrorType(type) ? std::optional(win32::ListRowText(controls_[kList1], row))
                             : std::nullopt;
  messages_.Show(ErrorMessageText(type), box::kOk, title);
}

void Form4::OnDpiChanged(UINT dpi) { controls_.ApplyDpi(dpi); }

LRESULT Form4::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kList1 && code == LBN_SELCHANGE) List1_Click();
      if (id == kCommand1 && code == BN_CLICKED) Command1_Click();
      // Enter explains the chosen row; Esc hides the window, and the main
      // window has the activation again (the system would give it to
      // whichever window it finds).
      if (id == IDOK) Command1_Click();
      if (id == IDCANCEL) {
        ::ShowWindow(hwnd(), SW_HIDE);
        if (::IsWindowVisible(mainWindow_)) ::SetForegroundWindow(mainWindow_);
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam == win32::DrawingHold::kTimer) drawing_.Release();
      return 0;
    case WM_CTLCOLORLISTBOX:
      if (reinterpret_cast<HWND>(lParam) == controls_[kList1]) {
        ::SetBkColor(reinterpret_cast<HDC>(wParam), kListBack);
        return reinterpret_cast<LRESULT>(listBack_.get());
      }
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivtray
