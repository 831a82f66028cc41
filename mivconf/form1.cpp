#include "mivconf/form1.h"

#include "mivconf/resource.h"
#include "mivconf/rules/decompressor_settings.h"

namespace mivora::mivconf {

namespace {

constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Every label gives its field an access key; the write button is the default one.
constexpr win32::ControlDesign kDesign[] = {
    {Form1::kLabel4, L"STATIC", L"解凍ソフトの一般的な設定にする(&P)", kLabel, 0, 120, 120, 3615,
     255},
    // A combo box's height takes its drop-down list in; the field itself stays 300 high.
    {Form1::kCombo1, L"COMBOBOX", L"", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 120,
     360, 1335, 1500},
    {Form1::kLabel1, L"STATIC", L"解凍ソフトの場所(&L)", kLabel, 0, 120, 720, 2535, 255},
    {Form1::kText1, L"EDIT", L"", kEdit, WS_EX_CLIENTEDGE, 120, 960, 4095, 270},
    {Form1::kLabel2, L"STATIC", L"解凍ソフトに渡すパラメータ(&A)", kLabel, 0, 120, 1320, 3615, 255},
    {Form1::kText2, L"EDIT", L"", kEdit, WS_EX_CLIENTEDGE, 120, 1560, 2535, 270},
    {Form1::kCommand3, L"BUTTON", L"説明(&H)", kButton, 0, 1440, 2040, 735, 375},
    {Form1::kCommand2, L"BUTTON", L"設定を書き込む(&W)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
     0, 2280, 2040, 1935, 375},
};

}  // namespace

Form1::Form1(Platform platform, ProgramEnd& end, std::wstring ownFolder)
    : platform_(platform), end_(end), ownFolder_(std::move(ownFolder)), controls_(kDesign) {}

bool Form1::Create() {
  // A fixed single border with a close box only.
  const FrameDesign frame{
      .caption = L"Mivora 設定",
      .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
      .innerWidth = 4305,
      .innerHeight = 2475,
  };
  if (!CreateFrame({L"MivconfForm1", win32::LoadProgramIcon(IDI_MIVCONF, 32),
                    win32::LoadProgramIcon(IDI_MIVCONF, 16)},
                   frame)) {
    return false;
  }
  if (!controls_.Create(hwnd(), Dpi())) return false;
  icons_.Apply(hwnd(), IDI_MIVCONF, Dpi());
  SetFocusHome(controls_[kText1]);
  // CB_ADDSTRING appends, as the box has no CBS_SORT style, so row 0 is preset 0 and so on.
  // Combo1_Click relies on this match when it turns a row into a preset.
  for (const DecompressorPreset& preset : kDecompressorPresets) {
    const std::wstring row(preset.row);
    ::SendMessageW(controls_[kCombo1], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  Form_Load();
  return true;
}

void Form1::Form_Load() {
  // Bound before the first read; Command2_Click later writes through this same object.
  settings_.emplace(platform_.settings);
  BindToSharedSection(*settings_);
  const DecompressorSettings stored = ReadDecompressorSettings(*settings_);
  ::SetWindowTextW(controls_[kText1], stored.path.c_str());
  ::SetWindowTextW(controls_[kText2], stored.parameters.c_str());
  controls_.SetFont({kLabel1, kLabel2, kLabel4, kCombo1, kText1, kText2, kCommand3, kCommand2},
                    win32::kControlFace, win32::kControlPoints);
}

void Form1::Combo1_Click() {
  const int row = static_cast<int>(::SendMessageW(controls_[kCombo1], CB_GETCURSEL, 0, 0));
  const DecompressorPreset* preset = PresetOfRow(row);
  // With no row selected CB_GETCURSEL gives -1, which has no preset, and the typed texts stay.
  if (!preset) return;
  ::SetWindowTextW(controls_[kText1], std::wstring(preset->path).c_str());
  ::SetWindowTextW(controls_[kText2], std::wstring(preset->parameters).c_str());
}

void Form1::Command2_Click() {
  // The result needs no handling: a refused write has already been reported, and otherwise the
  // user declined it.
  WriteDecompressorSettings(
      platform_, *settings_,
      {win32::WindowText(controls_[kText1]), win32::WindowText(controls_[kText2])}, ownFolder_);
}

void Form1::Command3_Click() {
  // HelpWindow gives null both before the first use and after the help was closed, so either case
  // builds a new window. One still open is only shown again, keeping what was typed in it.
  if (!HelpWindow()) {
    form2_ = std::make_unique<Form2>();
    if (!form2_->Create()) return;
  }
  ::ShowWindow(form2_->hwnd(), SW_SHOW);
}

void Form1::Form_Unload() {
  form2_.reset();
  // In this program End only posts the quit message, so the DestroyWindow that follows in WM_CLOSE
  // still runs before the message loop ends.
  end_.End();
}

void Form1::OnDpiChanged(UINT dpi) {
  controls_.ApplyDpi(dpi);
  icons_.Apply(hwnd(), IDI_MIVCONF, dpi);
}

LRESULT Form1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The dialog manager asks, as the focus moves, which button is the
    // default one again once the focus leaves a push button.
    case DM_GETDEFID:
      return MAKELRESULT(kCommand2, DC_HASDEFID);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kCombo1 && code == CBN_SELCHANGE) Combo1_Click();
      if (id == kCommand2 && code == BN_CLICKED) Command2_Click();
      if (id == kCommand3 && code == BN_CLICKED) Command3_Click();
      // Enter in a field writes the settings; Esc closes the dialog as its close box does.
      if (id == IDOK) Command2_Click();
      // Posted rather than sent, so this handler returns before the window is destroyed.
      if (id == IDCANCEL) ::PostMessageW(hwnd(), WM_CLOSE, 0, 0);
      return 0;
    }
    case WM_CLOSE:
      Form_Unload();
      ::DestroyWindow(hwnd());
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mivora::mivconf
