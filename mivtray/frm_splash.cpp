#include "mivtray/frm_splash.h"

#include "common/win32/version_info.h"
#include "mivtray/rules/version_line.h"

namespace mivora::mivtray {

namespace {

constexpr DWORD kCentredText = WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_NOTIFY;

// Places inside the frame, which stands at 120, 0, are moved by its place. A
// control made later lies below the ones before it: the text lines and the
// icon take clicks first, the frame lets them through, and the empty Label3
// below everything catches the rest of the frame's area.
constexpr win32::ControlDesign kDesign[] = {
    {FrmSplash::kFrame1, L"BUTTON", L"", WS_VISIBLE | BS_GROUPBOX, 0, 120, 0, 2055, 1575},
    {FrmSplash::kImage1, L"STATIC", L"", WS_VISIBLE | SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, 0,
     120 + 760, 220, 615, 495},
    {FrmSplash::kLabel1, L"STATIC", L"", kCentredText, 0, 120 + 120, 720, 1815, 255},
    {FrmSplash::kLabel2, L"STATIC", L"", kCentredText, 0, 120 + 480, 960, 1095, 255},
    // A file name too long for it is shortened in the middle; its tooltip has it whole.
    {FrmSplash::kLabel4, L"STATIC", L"", kCentredText | SS_PATHELLIPSIS, 0, 120 + 120, 1200, 1815,
     255},
    {FrmSplash::kLabel3, L"STATIC", L"", WS_VISIBLE | SS_NOTIFY, WS_EX_TRANSPARENT, 120 + 0, 120,
     2055, 1455},
};

}  // namespace

FrmSplash::FrmSplash(int iconId) : iconId_(iconId), controls_(kDesign) {}

bool FrmSplash::Load() {
  if (IsLoaded()) return true;
  const FrameDesign frame{
      .style = WS_POPUP | WS_DLGFRAME,
      .exStyle = WS_EX_TOOLWINDOW,
      .innerWidth = 2280,
      .innerHeight = 1680,
  };
  if (!CreateFrame({L"MivoraFrmSplash", nullptr, nullptr}, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  win32::AddToolTip(controls_[kImage1], L"Mivoraよろしくです☆");
  label4Tip_ = win32::AddToolTip(controls_[kLabel4], L"");
  Form_Load();
  return true;
}

void FrmSplash::Form_Load() {
  controls_.SetFont({kLabel1, kLabel2, kLabel4}, win32::kControlFace, win32::kControlPoints);
  const win32::ProgramVersion version = win32::ReadProgramVersion();
  ::SetWindowTextW(controls_[kLabel1],
                   VersionLine(L"Mivora", version.major, version.minor).c_str());
  ::SetWindowTextW(controls_[kLabel2], version.legalCopyright.c_str());
  SetLabel4(kSplashThanks);
  ApplyIcon(Dpi());
}

// The program's icon at the size of the window's DPI.
void FrmSplash::ApplyIcon(UINT dpi) {
  win32::UniqueHicon icon =
      win32::LoadProgramIconOwned(iconId_, ::GetSystemMetricsForDpi(SM_CXICON, dpi));
  ::SendMessageW(controls_[kImage1], STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  icon_ = std::move(icon);
}

void FrmSplash::SetLabel4(const std::wstring& text) {
  if (!Load()) return;
  ::SetWindowTextW(controls_[kLabel4], text.c_str());
  win32::SetToolTipText(label4Tip_, controls_[kLabel4], text);
}

void FrmSplash::Show() {
  if (!Load()) return;
  // In the middle of the screen the window stands on.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT outer{};
  ::GetWindowRect(hwnd(), &outer);
  const RECT& screen = monitor.rcMonitor;
  ::SetWindowPos(hwnd(), nullptr,
                 screen.left + (screen.right - screen.left - (outer.right - outer.left)) / 2,
                 screen.top + (screen.bottom - screen.top - (outer.bottom - outer.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::ShowWindow(hwnd(), SW_SHOW);
  ::UpdateWindow(hwnd());
}

void FrmSplash::Hide() {
  if (Load()) ::ShowWindow(hwnd(), SW_HIDE);
}

void FrmSplash::OnDpiChanged(UINT dpi) {
  controls_.ApplyDpi(dpi);
  ApplyIcon(dpi);
}

LRESULT FrmSplash::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkMode(dc, TRANSPARENT);
      // The empty click target paints nothing over what lies below it.
      if (reinterpret_cast<HWND>(lParam) == controls_[kLabel3]) {
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
      }
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_COMMAND:
      // A click on it, Enter or Esc close it; nothing else does.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL ||
          (lParam && HIWORD(wParam) == STN_CLICKED)) {
        Unload();
      }
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivtray
