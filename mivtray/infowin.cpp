#include "mivtray/infowin.h"

namespace mivora::mivtray {

namespace {

// Long paths keep their start and their end.
constexpr win32::ControlDesign kDesign[] = {
    {Infowin::kLabel1, L"STATIC", L"", WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 0, 0,
     0, 3375, 495},
};

}  // namespace

Infowin::Infowin() : controls_(kDesign) {}

bool Infowin::Create() {
  const FrameDesign frame{
      .caption = L"スキャン中",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
      .exStyle = WS_EX_TOOLWINDOW,
      .innerWidth = 3390,
      .innerHeight = 525,
  };
  if (!CreateFrame({L"MivoraInfowin", nullptr, nullptr}, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  controls_.SetFont({kLabel1}, win32::kControlFace, win32::kControlPoints);
  label1Tip_ = win32::AddToolTip(controls_[kLabel1], L"");
  return true;
}

TextSink& Infowin::Show() {
  Window::Unload();  // each scan starts with a new window
  if (Create()) {
    ::SetWindowTextW(hwnd(), L"スキャン中");
    ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  }
  return label1_;
}

// A path too long for the label is shortened in the middle; its tooltip has it whole.
void Infowin::Label::SetText(const std::wstring& text) {
  if (!window_.IsLoaded()) return;
  ::SetWindowTextW(window_.controls_[kLabel1], text.c_str());
  win32::SetToolTipText(window_.label1Tip_, window_.controls_[kLabel1], text);
}

void Infowin::OnDpiChanged(UINT dpi) { controls_.ApplyDpi(dpi); }

LRESULT Infowin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Esc closes it as its close box does.
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    ::PostMessageW(hwnd(), WM_CLOSE, 0, 0);
    return 0;
  }
  if (message == WM_CTLCOLORSTATIC) {
    ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivtray
