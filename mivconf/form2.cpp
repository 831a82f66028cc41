#include "mivconf/form2.h"

#include "mivconf/help_text.h"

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
  font_ = win32::CreateFaceFont(kTextFace, 900, Dpi());
  ::SetWindowTextW(controls_[kText1], HelpText().c_str());
  Form_Resize();
  return true;
}

void Form2::Form_Resize() {
  RECT inner{};
  ::GetClientRect(hwnd(), &inner);
  HWND text = controls_[kText1];
  ::MoveWindow(text, 0, 0, inner.right, inner.bottom, TRUE);
  win32::SetControlFont(text, font_.get());
}

void Form2::OnDpiChanged(UINT dpi) {
  // The font in use goes only once the text box no longer uses it.
  win32::UniqueHfont font = win32::CreateFaceFont(kTextFace, 900, dpi);
  win32::SetControlFont(controls_[kText1], font.get());
  font_ = std::move(font);
  Form_Resize();
}

LRESULT Form2::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (controls_[kText1]) Form_Resize();
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivconf
