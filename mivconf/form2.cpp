#include "mivconf/form2.h"

#include "mivconf/rules/help_text.h"

namespace mivora::mivconf {

namespace {

constexpr wchar_t kTextFace[] = L"ＭＳ ゴシック";

// A vertical scroll bar only, so that long lines wrap at the window's width.
constexpr win32::ControlDesign kDesign[] = {
    {Form2::kText1, L"EDIT", L"",
     WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
     WS_EX_CLIENTEDGE, 0, 0, 4575, 3135},
};

}  // namespace

Form2::Form2() : controls_(kDesign) {}

bool Form2::Create() {
  const FrameDesign frame{
      .caption = L"説明",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
      .exStyle = WS_EX_TOOLWINDOW,
      .innerWidth = 4680,
      .innerHeight = 3195,
  };
  if (!CreateFrame({L"MivconfForm2", nullptr, nullptr}, frame)) return false;
  if (!controls_.Create(hwnd(), Dpi())) return false;
  // In the text, the keys scroll it.
  SetFocusHome(controls_[kText1]);
  ::SetWindowTextW(controls_[kText1], HelpText().c_str());
  Form_Resize();
  return true;
}

void Form2::Form_Resize() {
  RECT inner{};
  ::GetClientRect(hwnd(), &inner);
  HWND text = controls_[kText1];
  ::MoveWindow(text, 0, 0, inner.right, inner.bottom, TRUE);
  controls_.SetFont({kText1}, kTextFace, 900);
}

void Form2::OnDpiChanged(UINT dpi) {
  controls_.ApplyDpi(dpi);
  Form_Resize();
}

LRESULT Form2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (controls_[kText1]) Form_Resize();
      return 0;
    case WM_COMMAND:
      // Esc closes it as its close box does.
      if (LOWORD(wParam) == IDCANCEL) ::PostMessageW(hwnd(), WM_CLOSE, 0, 0);
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivconf
